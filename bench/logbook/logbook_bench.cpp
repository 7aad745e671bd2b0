// Country table and log look-ups at the rates the station needs them: every
// decoded station and every spot line asks them. Prints the load times of
// cty.dat and of a generated 100,000-contact log, and the time per test.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

#include "logbook/adif_log.h"
#include "logbook/adif_record.h"
#include "logbook/country_table.h"
#include "platform/cp1252.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

// Absolute path, read both by Paises() and by the timed load in BM_CargarCtyDat, so look-ups and
// load figures refer to the same table.
const char* const kCty = "/usr/share/hamradio-files/cty.dat";
constexpr int kContactos = 100000;

const char* const kPrefijos[] = {"EA3", "EA8", "G4",  "DL1", "F5",  "I2",  "K1",  "W6",  "VE3", "UA9",
                                 "UA3", "JA1", "VK2", "ZL1", "PY2", "LU1", "OH2", "SM5", "YO3", "5N7"};
// In MHz. RutaLog() multiplies by 1000 and cuts to a whole number for the record, while
// BM_TrabajadoEnBanda passes the value as it stands.
const double kFrecuencias[] = {0.136, 0.475, 1.838, 3.573, 7.074, 10.136, 14.074, 18.1, 21.074, 28.074, 50.313};

// Takes four draws from r: one for the prefix, three for the letters. That gives 20 x 26^3 =
// 351,520 possible calls, so the draws can repeat a call.
std::string Indicativo(std::mt19937& r) {
  std::string s = kPrefijos[r() % std::size(kPrefijos)];
  for (int k = 0; k < 3; ++k) s += static_cast<char>('A' + r() % 26);
  return s;
}

// The same n and semilla give the same list on every run, which keeps timings comparable.
std::vector<std::string> Indicativos(int n, unsigned semilla) {
  std::mt19937 r(semilla);
  std::vector<std::string> v;
  for (int k = 0; k < n; ++k) v.push_back(Indicativo(r));
  return v;
}

const TablaPaises& Paises() {
  // Loaded once, on the first call. Benchmarks that use the table must call Paises() before their
  // timed loop, or the load is counted in it.
  static TablaPaises t = [] {
    TablaPaises t;
    t.CargarCtyDat(kCty);
    return t;
  }();
  return t;
}

// A log of 100,000 records as this station writes them, spread over two years.
const std::string& RutaLog() {
  static std::string ruta = [] {
    fs::path p = fs::temp_directory_path() / ("zirko-bench-" + std::to_string(::getpid()) + ".adi");
    std::ofstream f(p, std::ios::binary);
    f << Utf8ACp1252(CabeceraADIF()) << "\r\n";
    // A fixed seed: every run writes the same contacts, and only the file name changes with the
    // process id.
    std::mt19937 r(7);
    for (int k = 0; k < kContactos; ++k) {
      DatosRegistroADIF d;
      d.txtCallsign = Indicativo(r);
      d.txtFrecuencia = std::to_string(static_cast<int>(kFrecuencias[r() % std::size(kFrecuencias)] * 1000));
      d.txtRST2 = "-12";
      d.txtRST = "-15";
      d.txtPower = "50";
      d.txtLocator = "JN11CK";
      d.txtDistancia = "1051";
      d.sIndicativoPropio = "EA8XYZ";
      d.sLocatorPropio = "IL18RK";
      int dia = static_cast<int>(r() % 730);
      // Days stop at 28, so the date is valid in every month. Example: dia = 400 gives year 2023 +
      // 1 = 2024, month 1 + 35 / 31 = 2, day 1 + 400 % 28 = 9.
      d.UTCActual = {2023 + dia / 365, 1 + (dia % 365) / 31 % 12, 1 + dia % 28, 12, 30};
      d.UTCInicioQSO = d.UTCActual;
      f << Utf8ACp1252(RegistroADIF(d, 0, Paises())) << "\r\n";
    }
    // f closes as the lambda ends, so the whole log is on disk before a caller gets the path.
    return p.string();
  }();
  return ruta;
}

LogADIF& Log() {
  // Static and built before log, so it is destroyed after it.
  static SilentMessageBoxes cajas;
  static LogADIF log = [] {
    LogADIF l(cajas, "bench");
    // Pins today to the end of 2024, later than every generated contact, so results don't depend
    // on the day of the run.
    l.PonerHoy([] { return std::chrono::year_month_day{std::chrono::year{2024}, std::chrono::December, std::chrono::day{31}}; });
    l.CargarLogADIF(RutaLog());
    return l;
  }();
  return log;
}

void BM_CargarCtyDat(benchmark::State& s) {
  for (auto _ : s) {
    TablaPaises t;
    benchmark::DoNotOptimize(t.CargarCtyDat(kCty));
  }
}
BENCHMARK(BM_CargarCtyDat)->Unit(benchmark::kMillisecond);

// 10,000 look-ups per iteration.
void BM_BuscarPais10000(benchmark::State& s) {
  // Calls and table are ready before the loop, so only look-ups are timed: 1 ms per iteration
  // means 100 ns per look-up.
  auto v = Indicativos(10000, 11);
  const TablaPaises& t = Paises();
  for (auto _ : s)
    for (const auto& c : v) benchmark::DoNotOptimize(t.BuscarPais(c, 1));
}
BENCHMARK(BM_BuscarPais10000)->Unit(benchmark::kMillisecond);

void BM_CargarLogADIF100000(benchmark::State& s) {
  SilentMessageBoxes cajas;
  // Fetched outside the loop because the first call generates the file.
  const std::string& ruta = RutaLog();
  for (auto _ : s) {
    LogADIF l(cajas, "bench");
    l.CargarLogADIF(ruta);
    benchmark::DoNotOptimize(l.Contactos());
  }
  s.counters["contacts"] = static_cast<double>(kContactos);
}
BENCHMARK(BM_CargarLogADIF100000)->Unit(benchmark::kMillisecond);

// The program loads the log behind its window, a piece per timer tick: the
// time of one piece is how long the window waits at most.
void BM_PasoCargaLog(benchmark::State& s) {
  SilentMessageBoxes cajas;
  const std::string& ruta = RutaLog();
  LogADIF l(cajas, "bench");
  int64_t piezas = 0;
  for (auto _ : s) {
    s.PauseTiming();
    // A finished load is started again with the clock stopped, so only PasoCarga() is timed
    // however many times the log is gone through.
    if (!l.Cargando()) l.EmpezarCarga(ruta);
    s.ResumeTiming();
    l.PasoCarga(static_cast<size_t>(s.range(0)));
    ++piezas;
  }
  s.SetBytesProcessed(piezas * s.range(0));
}
// 1 << 19 asks for 524,288 bytes per step.
BENCHMARK(BM_PasoCargaLog)->Arg(1 << 19)->Unit(benchmark::kMillisecond);

void BM_EstaEnLogADIF(benchmark::State& s) {
  LogADIF& l = Log();
  const char* paises[] = {"Spain", "Oman", "Niger", "Canada", "Hawaii"};
  size_t k = 0;
  for (auto _ : s) benchmark::DoNotOptimize(l.EstaEnLogADIF(paises[k++ % 5]));
}
BENCHMARK(BM_EstaEnLogADIF)->Unit(benchmark::kMicrosecond);

void BM_UltimoQSO(benchmark::State& s) {
  LogADIF& l = Log();
  // Same count and seed as in BM_TrabajadoEnBanda, so both ask for the same 1000 calls.
  auto v = Indicativos(1000, 13);
  size_t k = 0;
  for (auto _ : s) benchmark::DoNotOptimize(l.UltimoQSO(v[k++ % v.size()]));
}
BENCHMARK(BM_UltimoQSO)->Unit(benchmark::kMicrosecond);

void BM_TrabajadoEnBanda(benchmark::State& s) {
  LogADIF& l = Log();
  auto v = Indicativos(1000, 13);
  size_t k = 0;
  for (auto _ : s) {
    // One k drives both indexes. 1000 calls and 11 frequencies share no factor, so every pairing
    // comes up once in 11,000 iterations.
    benchmark::DoNotOptimize(l.TrabajadoEnBanda(v[k % v.size()], kFrecuencias[k % std::size(kFrecuencias)]));
    ++k;
  }
}
BENCHMARK(BM_TrabajadoEnBanda)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zirko

int main(int argc, char** argv) {
  // Initialize() takes its own options out of argv, so whatever remains is unknown and ends the
  // program before a log is written.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Comes last because the path is made only once and the log benchmarks share that one file.
  std::filesystem::remove(zirko::RutaLog());
  return 0;
}
