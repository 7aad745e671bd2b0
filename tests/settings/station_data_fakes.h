// Recording stand-ins for the spot networks and the remote link, writing
// every call into one log so that tests can check the order of a sequence.
#pragma once

#include <string>

#include "settings/beacon_timer.h"
#include "tests/settings/support/fakes.h"
#include "settings/station_networks.h"

namespace zirko::prueba {

class AnuncioGrabado : public NullStationNetworks {
 public:
  explicit AnuncioGrabado(RegistroLlamadas& log) : log_(log) {}
  void SendStationData() override {
    log_.push_back("EnviarAlServidor 1");
    ++mensajes_001;
  }
  void ConectarCluster() override { log_.push_back("ConectarCluster"); }
  void CerrarCluster() override { log_.push_back("CerrarCluster"); }
  void InformarPSKReporter() override { log_.push_back("InformarPSKReporter"); }
  int mensajes_001 = 0;

 private:
  RegistroLlamadas& log_;
};

class InterruptorGrabado : public InterruptorBeacon {
 public:
  explicit InterruptorGrabado(RegistroLlamadas& log) : log_(log) {}
  bool imgONBeaconVisible() const override { return activo; }
  void imgONBeacon_Click() override { activo = false; log_.push_back("imgONBeacon_Click"); }
  void imgOFFBeacon_Click() override { activo = true; log_.push_back("imgOFFBeacon_Click"); }
  void txtTemporizadorBeacon(const std::string& t) override { caja = t; }
  bool activo = false;
  std::string caja;

 private:
  RegistroLlamadas& log_;
};

}  // namespace zirko::prueba
