// Remote operation as the station-data windows see it: which side of a
// remote link this station is, the remote user, and the frames that carry
// the station data across. The remote subsystem implements it; NullEnlaceRemoto
// (no link) stands in until then.
#pragma once

#include <string>

namespace zirko {

class EnlaceRemoto {
 public:
  virtual ~EnlaceRemoto() = default;
  virtual bool bRemotoCliente() const = 0;   // this station operates a remote base station
  virtual bool bRemotoServidor() const = 0;  // a remote client operates this station
  virtual std::string sUsuarioRemoto() const = 0;  // the connected remote user
  // frmRemoto.tmrEnviarUsuarioAlServidor: interval 500 ms, enabled.
  virtual void ReenviarUsuarioAlServidor() = 0;
  // "1": the frame with the QTH, "2": the frame with the locator.
  virtual void EnviarConmutadorBandasAlCliente(const std::string& parte) = 0;
};

class NullEnlaceRemoto : public EnlaceRemoto {
 public:
  bool bRemotoCliente() const override { return false; }
  bool bRemotoServidor() const override { return false; }
  std::string sUsuarioRemoto() const override { return {}; }
  void ReenviarUsuarioAlServidor() override {}
  void EnviarConmutadorBandasAlCliente(const std::string&) override {}
};

}  // namespace zirko
