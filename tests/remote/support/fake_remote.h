// The remote link as the other subsystems' tests see it: the side of a link
// the test sets (`cliente`, `servidor`, the client's callsign, the base's
// locator, the band permission), the station state it answers and follows
// (`estado`: hand it to the part under test), and what it is told, written
// into the trace given to it in the words of the frames it would send.
#pragma once

#include <string>
#include <vector>

#include "remote/frame.h"
#include "remote/remote.h"

namespace zirko::prueba {

class FakeRemote : public NullRemoto, public StationObserver {
 public:
  FakeRemote() {
    estado.SetRemoteSide(this);
    estado.Observe(this);
  }
  explicit FakeRemote(std::vector<std::string>& traza) : FakeRemote() { traza_ = &traza; }
  FakeRemote(const FakeRemote&) = delete;
  FakeRemote& operator=(const FakeRemote&) = delete;

  StationState estado;
  std::string usuario, locator;
  bool banda_permitida = true;
  std::vector<std::string> errores;  // keying refused: "1" CAT, "2" port

  // Remoto
  std::string UsuarioRemoto() const override { return usuario; }
  std::string LocatorRemoto() const override { return locator; }
  bool BandaPermitidaRemoteSwitch() const override { return banda_permitida; }
  void DetenerVigilancia() override { Anotar("DetenerVigilancia"); }
  void CerrarSockets() override { Anotar("CerrarSocketsRemoto"); }

  // StationObserver
  void PowerBarChanged(const PowerBar& b) override {
    Anotar("#101" + std::to_string(b.maximum));
    Anotar("#102" + std::to_string(b.minimum));
    Anotar("#103" + std::to_string(b.value));
    Anotar("#0911");
  }
  void ControlShown(ShownControl c, bool shown) override {
    Anotar("EnviarMedidasAlCliente " + std::string{GrupoControl(c), shown ? '1' : '0'});
  }
  void MeterNeedle(Meter m, float v) override {
    Anotar("Valor " + std::to_string(NumeroIndicador(m)) + " " + std::to_string(static_cast<int>(v)));
  }
  void MeterText(Meter m, const std::string& text, int colour) override {
    Anotar("Texto " + std::to_string(NumeroIndicador(m)) + " " + text);
    Anotar("Color " + std::to_string(NumeroIndicador(m)) + " " + std::to_string(colour));
  }
  void KeyingRefused(KeyingFault f) override { errores.push_back(f == KeyingFault::Cat ? "1" : "2"); }
  void StationDataChanged() override {
    Anotar("EnviarConmutadorBandasAlCliente 1");
    Anotar("EnviarConmutadorBandasAlCliente 2");
  }
  void SwitchFlipped(StationSwitch s, bool on) override {
    const CodigosPulsacion c = CodigosDe(s);
    const std::string bit = on ? "1" : "0";
    if (cliente) Anotar("#" + std::string(c.al_servidor) + bit + "$");
    if (servidor && *c.al_cliente) Anotar("#" + std::string(c.al_cliente) + bit + "$");
  }
  void TransmitPressed() override { Anotar("EnviarTXRXAlServidor"); }
  void PttRequested(bool key) override { Anotar(std::string("EnviarPTTAlServidor ") + (key ? "1" : "2")); }
  void PowerSet(int value) override { Anotar("EnviarPotenciaAlServidor " + std::to_string(value)); }
  void TunePressed() override { Anotar("EnviarTuneAlServidor"); }
  void OperatorChanged() override { Anotar("tmrEnviarUsuarioAlServidor 500"); }
  void DialMoved(const std::string& khz) override {
    if (cliente) Anotar("EnviarFrecuenciaAlServidor " + khz);
  }

 private:
  void Anotar(const std::string& s) {
    if (traza_) traza_->push_back(s);
  }
  std::vector<std::string>* traza_ = nullptr;
};

}  // namespace zirko::prueba
