// What the operator data window asks of the spot networks when the station's
// own data change: the spot server's station-data message, the DX cluster's
// login and PSK Reporter's station record. The spots subsystem implements it;
// NullAnuncioEstacion stands in until then.
#pragma once

namespace zirko {

class AnuncioEstacion {
 public:
  virtual ~AnuncioEstacion() = default;
  // EnviarAlServidor with type 1 and four empty fields: the "001" message
  // built from the operator data as they stand.
  virtual void EnviarDatosEstacion() = 0;
  // ConectarCluster: reconnects, so that the cluster logs in with the
  // callsign as it stands.
  virtual void ConectarCluster() = 0;
  // The main window's cluster socket WinsockCluster closed.
  virtual void CerrarCluster() = 0;
  // InformarPSKReporter: own callsign, locator, frequency and antenna again.
  virtual void InformarPSKReporter() = 0;
};

class NullAnuncioEstacion : public AnuncioEstacion {
 public:
  void EnviarDatosEstacion() override {}
  void ConectarCluster() override {}
  void CerrarCluster() override {}
  void InformarPSKReporter() override {}
};

}  // namespace zirko
