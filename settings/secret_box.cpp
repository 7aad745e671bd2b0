/*
 * Encrypts short texts for storage and opens them again with libsodium's secretbox. Both
 * directions get the key from CargarClave, which reads it once from its file and keeps it in
 * clave_; only Proteger may create that file. Failure to protect gives nullopt, while a text that
 * cannot be opened is returned as it was stored.
 */
#include "settings/secret_box.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "settings/config_path.h"

namespace zirko {

namespace {

bool IniciarSodium() {
  // sodium_init() returns 1 when the library was already initialised, so only a negative result is
  // a failure. The static keeps the first result for the life of the process.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

}  // namespace

bool SecretBox::CargarClave(bool crear) {
  if (clave_.size() == crypto_secretbox_KEYBYTES) return true;
  if (!IniciarSodium()) {
    error_ = "libsodium could not be initialised";
    return false;
  }
  int fd = ::open(archivo_clave_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    // One byte more than the key, so that a longer file is noticed: a 40-byte file reads as 33,
    // not 32, and is refused like a short one.
    unsigned char buf[crypto_secretbox_KEYBYTES + 1];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    if (n != static_cast<ssize_t>(crypto_secretbox_KEYBYTES)) {
      // Never replace a key file that exists: the values it protects would be lost.
      error_ = "the key file " + archivo_clave_ + " is damaged";
      return false;
    }
    clave_.assign(reinterpret_cast<char*>(buf), crypto_secretbox_KEYBYTES);
    sodium_memzero(buf, sizeof buf);
    return true;
  }
  // Only a missing file may lead to a new key. With another error, such as denied permission, a
  // key may exist.
  if (errno != ENOENT || !crear) {
    error_ = "the key file " + archivo_clave_ + " cannot be read: " + std::strerror(errno);
    return false;
  }
  if (!CrearCarpetaPrivada(CarpetaDe(archivo_clave_))) {
    error_ = "the folder of " + archivo_clave_ + " cannot be created: " + std::strerror(errno);
    return false;
  }
  // O_EXCL makes this fail if another process created the file since the first open, so its key is
  // not overwritten.
  fd = ::open(archivo_clave_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = "the key file " + archivo_clave_ + " cannot be created: " + std::strerror(errno);
    return false;
  }
  unsigned char clave[crypto_secretbox_KEYBYTES];
  crypto_secretbox_keygen(clave);
  bool ok = ::write(fd, clave, sizeof clave) == static_cast<ssize_t>(sizeof clave) && ::fsync(fd) == 0;
  ::close(fd);
  // A partly written file would be refused as damaged on later loads, so it is removed.
  if (!ok) {
    ::unlink(archivo_clave_.c_str());
    error_ = "the key file " + archivo_clave_ + " cannot be written";
    return false;
  }
  clave_.assign(reinterpret_cast<char*>(clave), sizeof clave);
  sodium_memzero(clave, sizeof clave);
  return true;
}

std::optional<std::string> SecretBox::Proteger(std::string_view claro) {
  if (!CargarClave(true)) return std::nullopt;
  // Layout: nonce (24 bytes), MAC (16), ciphertext. An 8-character text takes 48 bytes, which is
  // 64 in Base64 and 69 with the mark.
  std::vector<unsigned char> caja(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + claro.size());
  unsigned char* nonce = caja.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(claro.data()), claro.size(), nonce,
                        reinterpret_cast<const unsigned char*>(clave_.data()));
  std::string b64(sodium_base64_ENCODED_LEN(caja.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(b64.data(), b64.size(), caja.data(), caja.size(), sodium_base64_VARIANT_ORIGINAL);
  // The encoded length includes the final NUL, which is cut off here.
  b64.resize(std::strlen(b64.c_str()));
  return std::string(kMarcaProtegido) + b64;
}

std::string SecretBox::Desproteger(std::string_view guardado) {
  if (guardado.substr(0, kMarcaProtegido.size()) != kMarcaProtegido) return std::string(guardado);
  if (!CargarClave(false)) return std::string(guardado);
  std::string_view b64 = guardado.substr(kMarcaProtegido.size());
  std::vector<unsigned char> caja(b64.size());
  size_t largo = 0;
  // The length test must come before the subtraction below, which would wrap around for fewer than
  // 40 bytes. Exactly 40 is valid and opens as an empty text.
  if (sodium_base642bin(caja.data(), caja.size(), b64.data(), b64.size(), nullptr, &largo, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      largo < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return std::string(guardado);
  std::string claro(largo - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()),
                                 caja.data() + crypto_secretbox_NONCEBYTES,
                                 largo - crypto_secretbox_NONCEBYTES, caja.data(),
                                 reinterpret_cast<const unsigned char*>(clave_.data())) != 0)
    return std::string(guardado);
  return claro;
}

}  // namespace zirko
