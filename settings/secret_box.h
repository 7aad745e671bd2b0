// Protection of the passwords and codes kept in the settings file. A
// protected value is the text "enc1:" followed by the Base64 of a random
// nonce and the secretbox of the clear text, under a random key of this user
// kept in its own file (mode 0600) outside the settings folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zirko {

inline constexpr std::string_view kMarcaProtegido = "enc1:";

class SecretBox {
 public:
  explicit SecretBox(std::string archivo_clave) : archivo_clave_(std::move(archivo_clave)) {}

  // The protected text of a clear text; nullopt when the key cannot be read
  // or made (the caller must then not store the value at all). The key file
  // and its folder are created on first use.
  std::optional<std::string> Proteger(std::string_view claro);

  // The clear text of a stored value. A value without the mark is a legacy
  // clear text and comes back unchanged; so does a marked value that does
  // not open with this user's key.
  std::string Desproteger(std::string_view guardado);

  // Why the last Proteger failed.
  const std::string& Error() const { return error_; }

 private:
  bool CargarClave(bool crear);

  std::string archivo_clave_;
  std::string clave_;  // crypto_secretbox_KEYBYTES when loaded
  std::string error_;
};

}  // namespace zirko
