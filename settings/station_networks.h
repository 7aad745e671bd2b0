// What the station-data window tells the spot networks when the station's
// data change: the spot server gets them again, the cluster logs in again (or
// closes), PSK Reporter hears the station again. The spots subsystem
// implements it; `NullStationNetworks` tells nobody.
#pragma once

namespace zirko {

class StationNetworks {
 public:
  virtual ~StationNetworks() = default;
  // The station data to the spot server (its login, with the antenna of the
  // dial's band).
  virtual void SendStationData() = 0;
  // Reconnects, so that the cluster logs in with the callsign as it stands.
  virtual void ConectarCluster() = 0;
  virtual void CerrarCluster() = 0;  // WinsockCluster closed
  // Own callsign, locator, frequency and antenna again.
  virtual void InformarPSKReporter() = 0;
};

class NullStationNetworks : public virtual StationNetworks {
 public:
  void SendStationData() override {}
  void ConectarCluster() override {}
  void CerrarCluster() override {}
  void InformarPSKReporter() override {}
};

}  // namespace zirko
