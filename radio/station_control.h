// What the other side of a remote link has this station do. A client has
// the base it operates key, flip its switches, tune, move its dial and set
// its power; the base has the station that operates it stop its own
// transmitter. The program's host carries each out as the operator's own
// click would; what the station shows after it, the link reads from the
// station's picture (`StationState`).
#pragma once

#include <cstdint>
#include <string>

#include "radio/station_state.h"

namespace zirko {

class StationControl {
 public:
  virtual ~StationControl() = default;
  // --- on a base station, for its client ---
  virtual void PressTransmit() = 0;                     // the TX button
  virtual void Flip(StationSwitch s, bool on) = 0;      // the switch's OFF (on) or ON (off) picture clicked
  virtual void PressTune() = 0;                         // the ATU button
  virtual void TuneDial(const std::string& khz) = 0;    // the dial, which the rig follows
  virtual void SetPower(int value) = 0;                 // the power bar, its change handler run
  virtual void Caption(const std::string& text) = 0;    // the main window's caption
  virtual void DestinationChange() = 0;                 // the other station's box read again
  virtual void ConnectCluster() = 0;
  virtual void CloseCluster() = 0;
  virtual void LinkColour(int32_t colour) = 0;          // the link's lamps: yellow, green, red
  virtual void Serving(bool on) = 0;                    // a client logged in (on) or has gone
  // The rig and the cluster as they stand now.
  virtual bool CatSelected() const = 0;
  virtual bool SdrTransmits() const = 0;                // an SDR board that transmits
  virtual bool PowerInPercent() const = 0;              // the rig sets its power in percent
  virtual bool ClusterRunning() const = 0;              // connected, or a connection under way
  // --- both sides: this station's transmitter released (PTT off, stop reason 2) ---
  virtual void ReleasePtt() = 0;
  // --- on a remote station, for the base it operates ---
  virtual void StopTune() = 0;                          // the tune switch's ON picture clicked
  virtual void StopForSwr() = 0;                        // the transmission ends for a high SWR (reason 3)
};

// Until a station stands behind the link: it does nothing and reports a
// station without rig control or cluster.
class NullStationControl : public StationControl {
 public:
  void PressTransmit() override {}
  void Flip(StationSwitch, bool) override {}
  void PressTune() override {}
  void TuneDial(const std::string&) override {}
  void SetPower(int) override {}
  void Caption(const std::string&) override {}
  void DestinationChange() override {}
  void ConnectCluster() override {}
  void CloseCluster() override {}
  void LinkColour(int32_t) override {}
  void Serving(bool) override {}
  bool CatSelected() const override { return false; }
  bool SdrTransmits() const override { return false; }
  bool PowerInPercent() const override { return false; }
  bool ClusterRunning() const override { return false; }
  void ReleasePtt() override {}
  void StopTune() override {}
  void StopForSwr() override {}
};

}  // namespace zirko
