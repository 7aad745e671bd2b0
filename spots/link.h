// A TCP link as the spot networks use it: connect on demand, send bytes,
// hear of the connection, of data and of a failure. The Qt adapter
// (spots/qt/tcp_link.h) runs it over QTcpSocket; tests use a fake.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zirko {

class EnlaceTCP {
 public:
  virtual ~EnlaceTCP() = default;

  // Drops what there is and starts connecting.
  virtual void Conectar(const std::string& host, uint16_t puerto) = 0;
  virtual void Cerrar() = 0;
  // The link is up (the socket's "connected" state).
  virtual bool Conectado() const = 0;
  // An attempt is under way (looking the host up or connecting).
  virtual bool Conectando() const = 0;
  // Sends the bytes; false when the link is not up or the send failed.
  virtual bool Enviar(std::string_view bytes) = 0;

  // Raised on the UI thread, never from inside the calls above.
  std::function<void()> AlConectar;
  std::function<void(std::string_view)> AlRecibir;
  // The attempt failed or the link dropped.
  std::function<void()> AlFallar;
};

// A host and a port, from a setting "host" or "host:port" ("[v6]:port").
struct DireccionRed {
  std::string host;
  uint16_t puerto = 0;
  bool Vacia() const { return host.empty(); }
};

// Keys of section "Direcciones" of the settings: the spot server, the
// cluster node and the page the new-version box opens.
inline constexpr const char* kClaveServidorSpots = "ServidorSpots";
inline constexpr const char* kClaveCluster = "Cluster";
inline constexpr const char* kClaveDescarga = "Descarga";

// An empty text gives an empty address (that network stays off); a port
// that is not a number from 1 to 65535 leaves the default.
DireccionRed LeerDireccionRed(std::string_view texto, uint16_t puerto_por_defecto);

}  // namespace zirko
