// The spot server's wire format. Outgoing messages are a three-digit type
// followed by fields, each preceded by "##" (the keep-alive, the "transmits"
// notice and the answer to "3" carry a single "#" and no field); no line end,
// no length, no terminator. Replies begin with a one-character code and
// carry their fields the same way. Texts are Windows-1252 on the wire.
//
// Because TCP is a byte stream and the protocol has no terminator,
// `LectorRespuestas` cuts what arrives into replies: a reply ends where the
// next recognisable reply begins ("1##d.d.d", "4##" + locator + "##",
// "5##ZIRKO de"), and a last reply whose layout is not complete yet waits for
// more data or for the link to fall quiet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zirko {

// The own version as a number (Zirko v1.4.7 -> 147).
inline constexpr int kVersionPropia = 147;

// The station data of the login, as typed in the operator data window.
struct LoginServidor {
  std::string indicativo_base, nombre, qth, locator, potencia, antena;
};

// The message texts, one per type. CR and LF of a field become blanks
// (SinSaltos), so no text can end one message and start another.
std::string MensajeLogin(const LoginServidor& d);                  // 001
std::string MensajeDatosIndicativo(std::string_view base);         // 002
std::string MensajeDatosDecodificado(std::string_view base);       // 004
std::string MensajeQSO(std::string_view base, std::string_view nombre, std::string_view qth,
                       std::string_view locator);                  // 006
inline constexpr const char* kMensajeAvisoTX = "007#";
inline constexpr const char* kMensajeRefresco = "011#";
inline constexpr const char* kMensajeRespuesta = "012#";
std::string MensajeChat(std::string_view texto);                   // 016

// Reply "1": the version texts at positions 4 to 8 and its number (dots
// removed), or nothing when it is not a number that fits 16 bits.
struct VersionServidor {
  std::string texto;
  int numero = 0;
};
std::optional<VersionServidor> LeerVersion(std::string_view mensaje);

// Reply "2": name, QTH and locator; a field that cannot be cut out is empty.
struct DatosQSOServidor {
  std::string nombre, qth, locator;
};
DatosQSOServidor LeerDatosQSO(std::string_view mensaje);

// Reply "4": the formatted locator (empty when not valid); power and antenna
// only when the locator is valid and the message has 10 characters or more.
struct DatosDecodificadoServidor {
  std::string locator;
  std::optional<std::string> potencia, antena;
};
DatosDecodificadoServidor LeerDatosDecodificado(std::string_view mensaje);

// Reply "5": the chat text without its code and "##", cut before a second
// message glued to it ("##ZIRKO de" and the one-character code before it).
std::string LeerChat(std::string_view mensaje);

// Cuts the data of the spot server's socket into replies.
class LectorRespuestas {
 public:
  // A reply longer than this is cut; the buffer never holds much more than
  // this and one read.
  static constexpr size_t kMaximo = 8192;

  // Adds the bytes of one read; returns the replies that are complete.
  std::vector<std::string> Agregar(std::string_view datos);
  // The link fell quiet (or closed): whatever waits is a reply as it stands.
  std::vector<std::string> Vaciar();
  bool Pendiente() const { return !buffer_.empty(); }
  void Descartar() { buffer_.clear(); }

 private:
  std::string buffer_;
};

// Where, after position `desde`, the next recognisable reply begins
// (npos when none does).
size_t InicioSiguienteRespuesta(std::string_view texto, size_t desde);
// True when the reply's layout is complete (a reply "5" never is: its text
// runs to the end, so it waits for the next reply or for quiet).
bool RespuestaCompleta(std::string_view r);

}  // namespace zirko
