// The station as a mirror of it follows it: which side of a remote link this
// station is (the snapshot every subsystem may read), the picture of what the
// station shows (`StationPicture`), and each change the subsystems make that
// the other side of the link shows or carries out (the events). The
// subsystems and the main window publish into `StationState` where a value
// changes; the remote link reads the picture and observes the state
// (`StationObserver`), turning each event into its frames. No subsystem calls
// the remote link itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zirko {

// Which side of a remote link this station is; the remote link answers, and
// a station with none answers as a local station.
class RemoteSide {
 public:
  virtual ~RemoteSide() = default;
  virtual bool RemotoCliente() const = 0;   // bRemotoCliente: this station operates a base station
  virtual bool RemotoServidor() const = 0;  // bRemotoServidor: a remote client operates this station
  // While this station operates a base station: the base's locator ("" until it sent it).
  virtual std::string LocatorRemoto() const = 0;
  virtual std::string UsuarioRemoto() const = 0;  // sUsuarioRemoto: the client's callsign
  // Operating a base station: the dial is on a band the base opened.
  virtual bool BandaPermitidaRemoteSwitch() const = 0;
};

// A main-window control whose showing the client mirrors.
enum class ShownControl { PowerBar, Squelch, Swr, Tuner };

// A switch of the main window that the two sides of a link mirror.
enum class StationSwitch { Tune, Tuner, Waterfall, Beacon };

// A meter of the main window whose needle and text the client mirrors.
enum class Meter { Cpu, Volume };

// Why this base station refused to key for its client.
enum class KeyingFault { Cat, Port };

// The power bar's limits and value, each held to one byte.
struct PowerBar {
  uint8_t maximum = 0, minimum = 0, value = 0;
};

// Everything the station shows that a remote link mirrors, as it stands now.
// Each value is published where it changes, so the picture is never stale.
struct StationPicture {
  bool transmitting = false;  // a message or the tune tone goes out
  // The main window's switches (ON) and the controls it shows.
  bool tune = false, tuner = false, waterfall = false, beacon = false;
  bool tuner_shown = false, power_shown = false, squelch_shown = false;
  // The power bar.
  int power_minimum = 0, power_maximum = 0, power_value = 0;
  // The dial: its frequency and the kHz text it stands as (what frames carry).
  int32_t dial_hz = 0;
  std::string dial;
  std::string callsign, locator;  // the operator's, as the station data window shows them
  int32_t link_colour = 255;      // the remote link's lamp (txtRemote), red until served
};

// What the station does that the other side of a link follows. Each call
// comes as the change happens, in the order the station made them.
class StationObserver {
 public:
  virtual ~StationObserver() = default;
  // --- on a base station, for its client ---
  virtual void PowerBarChanged(const PowerBar& b) = 0;
  virtual void ControlShown(ShownControl c, bool shown) = 0;
  virtual void MeterNeedle(Meter m, float value) = 0;
  // The meter's text in the base's language and its colour (0 green, 1
  // yellow, 2 red, 3 grey).
  virtual void MeterText(Meter m, const std::string& text, int colour) = 0;
  virtual void KeyingRefused(KeyingFault f) = 0;
  // The operator's callsign, QTH or locator changed.
  virtual void StationDataChanged() = 0;
  // --- both sides: a switch the operator flipped ---
  virtual void SwitchFlipped(StationSwitch s, bool on) = 0;
  // --- on a remote station, for the base it operates ---
  virtual void TransmitPressed() = 0;
  // The transmit button's delayed colours: red keys the base, yellow releases it.
  virtual void PttRequested(bool key) = 0;
  virtual void PowerSet(int value) = 0;
  virtual void TunePressed() = 0;
  // The operator's callsign is to be told again.
  virtual void OperatorChanged() = 0;
  // --- both sides: the dial moved (kHz, as shown) ---
  virtual void DialMoved(const std::string& khz) = 0;
  // --- on a base station while a client operates it: the waterfall's newest
  // line as the link carries it, in pieces of 32 columns ("01".."24" and the
  // columns), or "R" when the picture scrolled one row ---
  virtual void WaterfallLine(const std::string& piece) = 0;
};

// The one station state: the remote side it reads and the observers it tells.
class StationState : public RemoteSide {
 public:
  void SetRemoteSide(const RemoteSide* side) { side_ = side; }

  const StationPicture& Picture() const { return picture_; }
  // Publishes one value of the picture.
  template <typename T, typename V>
  void Publish(T StationPicture::*field, V&& value) {
    picture_.*field = std::forward<V>(value);
  }
  void Observe(StationObserver* o) {
    if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
  }
  void Forget(StationObserver* o) { std::erase(observers_, o); }

  bool RemotoCliente() const override { return side_ && side_->RemotoCliente(); }
  bool RemotoServidor() const override { return side_ && side_->RemotoServidor(); }
  std::string LocatorRemoto() const override { return side_ ? side_->LocatorRemoto() : std::string(); }
  std::string UsuarioRemoto() const override { return side_ ? side_->UsuarioRemoto() : std::string(); }
  bool BandaPermitidaRemoteSwitch() const override { return !side_ || side_->BandaPermitidaRemoteSwitch(); }

  void PowerBarChanged(const PowerBar& b) { Tell(&StationObserver::PowerBarChanged, b); }
  void ControlShown(ShownControl c, bool shown) { Tell(&StationObserver::ControlShown, c, shown); }
  void MeterNeedle(Meter m, float value) { Tell(&StationObserver::MeterNeedle, m, value); }
  void MeterText(Meter m, const std::string& text, int colour) { Tell(&StationObserver::MeterText, m, text, colour); }
  void KeyingRefused(KeyingFault f) { Tell(&StationObserver::KeyingRefused, f); }
  void StationDataChanged() { Tell(&StationObserver::StationDataChanged); }
  void SwitchFlipped(StationSwitch s, bool on) { Tell(&StationObserver::SwitchFlipped, s, on); }
  void TransmitPressed() { Tell(&StationObserver::TransmitPressed); }
  void PttRequested(bool key) { Tell(&StationObserver::PttRequested, key); }
  void PowerSet(int value) { Tell(&StationObserver::PowerSet, value); }
  void TunePressed() { Tell(&StationObserver::TunePressed); }
  void OperatorChanged() { Tell(&StationObserver::OperatorChanged); }
  void DialMoved(const std::string& khz) { Tell(&StationObserver::DialMoved, khz); }
  void WaterfallLine(const std::string& piece) { Tell(&StationObserver::WaterfallLine, piece); }

 private:
  template <typename... A, typename... V>
  void Tell(void (StationObserver::*f)(A...), V&&... v) {
    // An observer may come or go while told: the list is copied first.
    const std::vector<StationObserver*> now = observers_;
    for (StationObserver* o : now) (o->*f)(v...);
  }

  const RemoteSide* side_ = nullptr;
  StationPicture picture_;
  std::vector<StationObserver*> observers_;
};

}  // namespace zirko
