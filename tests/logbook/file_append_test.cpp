/*
 * Checks that adding a contact to a log file is all or nothing. One test uses a device that is
 * always full, the other a limit on file size that cuts the write short; in both the caller learns
 * of the failure.
 */
#include "logbook/file_append.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "logbook/adif_log.h"
#include "logbook/adif_record.h"
#include "platform/message_box.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

class AnadirTest : public ::testing::Test {
 protected:
  prueba::CarpetaTemporal dir_;
};

TEST_F(AnadirTest, AFullDiskSaysSoAndTheLogStaysAsItWas) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path adi = fs::path(dir_ / "full.adi");
  // The link gives the log an ordinary .adi name, while writes reach /dev/full and fail for lack
  // of space.
  fs::create_symlink("/dev/full", adi);
  CajasMensajeGrabadas cajas;
  LogADIF log(cajas, "zirko@example.org");
  EXPECT_EQ(log.ModificarArchivoADIF(adi.string(), "<CALL:5>G4ABC\r\n<EOR>\r\n"), 0);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "The disk is full, the contact was not logged: " + adi.string());
  EXPECT_EQ(cajas.cajas[0].titulo, "ADIF File Error");
  EXPECT_EQ(log.Contactos(), 0u);
  EXPECT_EQ(AnadirEntero(dir_ / "missing.log", "x"), ResultadoAnadir::NoExiste);
}

// A file-size limit lets only part of the record in: the part is taken out
// again, so the file never ends in half a contact.
TEST_F(AnadirTest, AShortWriteLeavesTheFileWhole) {
  const fs::path archivo = dir_ / "log.adi";
  const std::string cabecera = CabeceraADIF() + "\r\n";
  std::ofstream(archivo, std::ios::binary) << cabecera;
  // The limit holds for a whole process, so a child takes it and the parent can still append
  // afterwards.
  pid_t pid = ::fork();
  if (pid == 0) {
    // By default this signal ends the process; ignored, it lets the write fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ten bytes of room for a record of 100 make the write a partial one.
    rlimit limite{static_cast<rlim_t>(cabecera.size() + 10), static_cast<rlim_t>(cabecera.size() + 10)};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    ResultadoAnadir r = AnadirEntero(archivo.string(), std::string(100, 'x'));
    ::_exit(r == ResultadoAnadir::DiscoLleno ? 0 : 1);
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  // The child's verdict arrives only through its exit status.
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  EXPECT_EQ(prueba::LeerBytes(archivo), cabecera);
  EXPECT_EQ(AnadirEntero(archivo.string(), "<EOR>\r\n"), ResultadoAnadir::Hecho);
  EXPECT_EQ(prueba::LeerBytes(archivo), cabecera + "<EOR>\r\n");
}

}  // namespace
}  // namespace zirko
