// filter-design: designs the fixed FIR tables of the receive chain and writes
// them as C++ constants (modem/filter_tables.cpp), then prints each table's
// response at its checkpoints.
//
//   filter-design [OUTPUT.cpp]     (default: print the tables to stdout)
//
// Every table is a weighted least-squares fit with equality conditions: the
// gains at the stated frequencies and the stated taps are met exactly, and
// the remaining freedom goes to the pass and stop bands (for stages 2/5 and
// the Hilbert transformer with Lawson re-weighting towards the smallest
// largest error). Low-pass tables have a gain of exactly 1 at 0 Hz.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Solves A x = b (n x n) by Gaussian elimination with partial pivoting.
std::vector<double> Resolver(std::vector<std::vector<double>> a, std::vector<double> b) {
  const size_t n = b.size();
  for (size_t c = 0; c < n; ++c) {
    size_t piv = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    std::swap(a[c], a[piv]);
    std::swap(b[c], b[piv]);
    for (size_t r = c + 1; r < n; ++r) {
      double m = a[r][c] / a[c][c];
      for (size_t k = c; k < n; ++k) a[r][k] -= m * a[c][k];
      b[r] -= m * b[c];
    }
  }
  std::vector<double> x(n);
  for (size_t i = n; i-- > 0;) {
    double s = b[i];
    for (size_t k = i + 1; k < n; ++k) s -= a[i][k] * x[k];
    x[i] = s / a[i][i];
  }
  return x;
}

// A linear condition on the unknowns: sum of fila[i] x[i] = valor.
struct Condicion {
  std::vector<double> fila;
  double valor;
};

// A point of the fitting grid: the basis functions at f, the wanted value and
// the weight of the error (1 / the error allowed there).
struct PuntoRejilla {
  std::vector<double> base;
  double deseo;
  double peso;
};

// Least squares with equality conditions (Lagrange multipliers), then Lawson
// iterations that move weight to where the weighted error is largest, which
// drives the fit towards the smallest largest error (minimax).
std::vector<double> AjustarRestringido(const std::vector<PuntoRejilla>& rejilla, const std::vector<Condicion>& cond,
                                       int iteraciones) {
  const size_t n = rejilla.front().base.size();
  const size_t c = cond.size();
  std::vector<double> lawson(rejilla.size(), 1.0 / static_cast<double>(rejilla.size()));
  std::vector<double> x;
  for (int it = 0; it <= iteraciones; ++it) {
    std::vector<std::vector<double>> a(n + c, std::vector<double>(n + c, 0.0));
    std::vector<double> b(n + c, 0.0);
    for (size_t j = 0; j < rejilla.size(); ++j) {
      const PuntoRejilla& p = rejilla[j];
      const double w = lawson[j] * p.peso * p.peso;
      for (size_t r = 0; r < n; ++r) {
        b[r] += w * p.base[r] * p.deseo;
        for (size_t k = 0; k < n; ++k) a[r][k] += w * p.base[r] * p.base[k];
      }
    }
    for (size_t i = 0; i < c; ++i) {
      for (size_t k = 0; k < n; ++k) a[n + i][k] = a[k][n + i] = cond[i].fila[k];
      b[n + i] = cond[i].valor;
    }
    std::vector<double> s = Resolver(a, b);
    x.assign(s.begin(), s.begin() + static_cast<long>(n));
    double total = 0;
    for (size_t j = 0; j < rejilla.size(); ++j) {
      double v = 0;
      for (size_t k = 0; k < n; ++k) v += rejilla[j].base[k] * x[k];
      lawson[j] *= std::fabs(v - rejilla[j].deseo) * rejilla[j].peso + 1e-12;
      total += lawson[j];
    }
    for (double& l : lawson) l /= total;
  }
  return x;
}

constexpr double Amplitud(double db) { return db == 0 ? 1.0 : std::pow(10.0, db / 20.0); }

// A symmetric low-pass or band-pass of 2m + 1 taps: unknowns are the centre
// tap a0 and a(k) = tap m - k = tap m + k; amplitude a0 + 2 sum a(k) cos(2 pi f k).
std::vector<double> BaseCoseno(int m, double f) {
  std::vector<double> b(static_cast<size_t>(m + 1));
  b[0] = 1;
  for (int k = 1; k <= m; ++k) b[static_cast<size_t>(k)] = 2 * std::cos(2 * kPi * f * k);
  return b;
}

Condicion Tap(int m, int k, double v) {
  std::vector<double> f(static_cast<size_t>(m + 1), 0.0);
  f[static_cast<size_t>(k)] = 1;
  return {f, v};
}

// A band of the grid from f0 to f1 with a wanted amplitude (linear in dB
// between d0 and d1) and the error allowed there.
void Banda(std::vector<PuntoRejilla>& r, int m, double f0, double f1, double d0, double d1, double tolerancia) {
  for (double f = f0; f <= f1 + 1e-12; f += 0.0005) {
    const double t = f1 > f0 ? (f - f0) / (f1 - f0) : 0;
    r.push_back({BaseCoseno(m, f), Amplitud(d0 + t * (d1 - d0)), 1.0 / tolerancia});
  }
}

std::vector<double> Taps(const std::vector<double>& a) {
  const int m = static_cast<int>(a.size()) - 1;
  std::vector<double> h(static_cast<size_t>(2 * m + 1));
  for (int k = 0; k <= m; ++k) h[static_cast<size_t>(m + k)] = h[static_cast<size_t>(m - k)] = a[static_cast<size_t>(k)];
  return h;
}

// Stage 1 (48 kHz in, 8 kHz out): gain 1 at 0 Hz, +1.8 dB at 0.031 fs,
// -3 dB at 0.0625 fs, -20 dB at 0.083 fs, the given centre and first taps;
// the rest fitted to the pass-band curve and to silence in the stop band
// (at most -19 dB to 0.125 fs, -27 dB beyond).
std::vector<double> DisenarEtapa1() {
  const int m = 15;
  std::vector<Condicion> c = {{BaseCoseno(m, 0), 1.0},
                              {BaseCoseno(m, 0.0625), Amplitud(-3)},
                              {BaseCoseno(m, 0.083), Amplitud(-20)},
                              {BaseCoseno(m, 0.031), Amplitud(1.8)},
                              Tap(m, 0, 0.149822),
                              Tap(m, m, 0.00293)};
  std::vector<PuntoRejilla> r;
  Banda(r, m, 0.0, 0.031, 0, 1.8, 0.05);
  Banda(r, m, 0.031, 0.05, 1.8, -0.5, 0.05);
  Banda(r, m, 0.09, 0.125, -300, -300, Amplitud(-19));
  Banda(r, m, 0.125, 0.5, -300, -300, Amplitud(-27));
  return Taps(AjustarRestringido(r, c, 0));
}

// Stages 2 and 5: gain 1 at 0 Hz, within 1.1 dB to 0.075 fs, -3.8 dB at
// 0.0875 fs, -23 dB at 0.125 fs, below -32 dB from 0.19 fs; the given
// centre and first taps.
std::vector<double> DisenarEtapa2() {
  const int m = 15;
  std::vector<Condicion> c = {{BaseCoseno(m, 0), 1.0},
                              {BaseCoseno(m, 0.0875), Amplitud(-3.8)},
                              {BaseCoseno(m, 0.125), Amplitud(-23)},
                              Tap(m, 0, 0.176185),
                              Tap(m, m, 0.011078)};
  std::vector<PuntoRejilla> r;
  Banda(r, m, 0.0, 0.075, 0, 0, 0.12);
  Banda(r, m, 0.19, 0.5, -300, -300, Amplitud(-32));
  return Taps(AjustarRestringido(r, c, 60));
}

// SDR audio band-pass at 8 kHz: the stated points as conditions, the given
// centre tap, flat from 500 Hz to 2.5 kHz and low outside.
std::vector<double> DisenarPasabandaSDR() {
  const int m = 15;
  const double fs = 8000;
  // The amplitude changes sign between 100 and 300 Hz and between 2.8 and
  // 3 kHz (zeros in the stop bands); of the sign choices at the stated points
  // this one gives the flattest pass band.
  std::vector<Condicion> c = {{BaseCoseno(m, 0), -Amplitud(-16)},        {BaseCoseno(m, 100 / fs), -Amplitud(-24)},
                              {BaseCoseno(m, 300 / fs), Amplitud(-5.5)},  {BaseCoseno(m, 400 / fs), Amplitud(-1.5)},
                              {BaseCoseno(m, 2800 / fs), Amplitud(-16)},  {BaseCoseno(m, 3000 / fs), -Amplitud(-20)},
                              {BaseCoseno(m, 4000 / fs), -Amplitud(-26)}, Tap(m, 0, 0.602677)};
  std::vector<PuntoRejilla> r;
  Banda(r, m, 500 / fs, 2500 / fs, 0, 0, 0.05);
  Banda(r, m, 0, 150 / fs, -300, -300, Amplitud(-16));
  Banda(r, m, 3000 / fs, 0.5, -300, -300, Amplitud(-20));
  return Taps(AjustarRestringido(r, c, 0));
}

// Hilbert transformer of 101 taps: tap 50 + n = -(tap 50 - n), zero for even
// n; amplitude 2 sum h(n) sin(2 pi f n) over odd n. The three taps next to
// the centre are fixed; 0.38 at 300 Hz; fitted minimax to 1 from 400 Hz to
// fs / 4 and 0 below 200 Hz (the response mirrors about fs / 4).
std::vector<double> DisenarHilbert() {
  const int impares = 25;
  const double fs = 8000;
  auto base = [&](double f) {
    std::vector<double> b(impares);
    for (int j = 0; j < impares; ++j) b[static_cast<size_t>(j)] = 2 * std::sin(2 * kPi * f * (2 * j + 1));
    return b;
  };
  auto fijo = [&](int j, double v) {
    std::vector<double> f(impares, 0.0);
    f[static_cast<size_t>(j)] = 1;
    return Condicion{f, v};
  };
  std::vector<Condicion> c = {fijo(0, 0.617008), fijo(1, 0.155932), fijo(2, 0.041604), {base(300 / fs), 0.38}};
  std::vector<PuntoRejilla> r;
  for (double f = 400; f <= 2000; f += 5) r.push_back({base(f / fs), 1.0, 1.0 / 0.01});
  for (double f = 0; f <= 200; f += 5) r.push_back({base(f / fs), 0.0, 1.0 / 0.01});
  const std::vector<double> x = AjustarRestringido(r, c, 80);
  std::vector<double> h(101, 0.0);
  for (int j = 0; j < impares; ++j) {
    h[static_cast<size_t>(50 + 2 * j + 1)] = x[static_cast<size_t>(j)];
    h[static_cast<size_t>(50 - 2 * j - 1)] = -x[static_cast<size_t>(j)];
  }
  return h;
}

double RespuestaDb(const std::vector<double>& h, double f) {
  double re = 0, im = 0;
  for (size_t i = 0; i < h.size(); ++i) {
    re += h[i] * std::cos(2 * kPi * f * i);
    im -= h[i] * std::sin(2 * kPi * f * i);
  }
  return 20 * std::log10(std::max(1e-12, std::hypot(re, im)));
}

double Respuesta(const std::vector<double>& h, double f) { return std::pow(10, RespuestaDb(h, f) / 20); }

void Escribir(FILE* out, const char* nombre, const std::vector<double>& h) {
  std::fprintf(out, "const std::array<float, %zu> %s = {\n", h.size(), nombre);
  for (size_t i = 0; i < h.size(); ++i)
    std::fprintf(out, "%s%.6ff,%s", (i % 6 == 0) ? "    " : " ", h[i], (i % 6 == 5 || i + 1 == h.size()) ? "\n" : "");
  std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  const double fs = 8000;
  std::vector<double> c1 = DisenarEtapa1();
  std::vector<double> c2 = DisenarEtapa2();
  std::vector<double> c3 = {0.0397,   0.035449, -0.023022, -0.0752,  -0.03837, 0.106349, 0.277905, 0.354375,
                            0.277905, 0.106349, -0.03837,  -0.0752,  -0.023022, 0.035449, 0.0397};
  std::vector<double> ca = DisenarPasabandaSDR();
  std::vector<double> ch = DisenarHilbert();

  FILE* out = stdout;
  if (argc > 1) {
    out = std::fopen(argv[1], "w");
    if (!out) {
      std::perror(argv[1]);
      return 1;
    }
  }
  std::fprintf(out,
               "// Generated by tools/filter-design; do not edit by hand.\n"
               "#include \"modem/filter_tables.h\"\n\nnamespace zirko {\n\n");
  Escribir(out, "sngCoefEtapa1", c1);
  Escribir(out, "sngCoefEtapa2", c2);
  Escribir(out, "sngCoefEtapa3", c3);
  Escribir(out, "sngCoefAudioSDR", ca);
  Escribir(out, "sngCoefHilbert", ch);
  std::fprintf(out, "}  // namespace zirko\n");
  if (out != stdout) std::fclose(out);

  std::fprintf(stderr, "stage 1: centre %.6f first %.6f\n", c1[15], c1[0]);
  for (double f : {0.0, 0.031, 0.0625, 0.083, 0.1, 0.125, 0.15, 0.2, 0.3, 0.5})
    std::fprintf(stderr, "  %.4f fs %7.2f dB\n", f, RespuestaDb(c1, f));
  std::fprintf(stderr, "stage 2/5: centre %.6f first %.6f\n", c2[15], c2[0]);
  for (double f : {0.0, 0.03, 0.05, 0.075, 0.0875, 0.125, 0.19, 0.25, 0.35, 0.5})
    std::fprintf(stderr, "  %.4f fs %7.2f dB\n", f, RespuestaDb(c2, f));
  std::fprintf(stderr, "stage 3/4/6:\n");
  for (double f : {0.0, 0.1, 0.15, 0.175, 0.25, 0.35, 0.5})
    std::fprintf(stderr, "  %.4f fs %7.2f dB\n", f, RespuestaDb(c3, f));
  std::fprintf(stderr, "SDR band-pass: centre %.6f\n", ca[15]);
  for (double f : {0.0, 100.0, 300.0, 400.0, 500.0, 1000.0, 1500.0, 2000.0, 2500.0, 2800.0, 3000.0, 4000.0})
    std::fprintf(stderr, "  %6.0f Hz %7.2f dB\n", f, RespuestaDb(ca, f / fs));
  std::fprintf(stderr, "Hilbert:\n");
  for (double f : {100.0, 200.0, 300.0, 400.0, 1000.0, 2000.0, 3600.0, 3700.0, 3800.0, 3900.0})
    std::fprintf(stderr, "  %6.0f Hz %8.4f\n", f, Respuesta(ch, f / fs));
  return 0;
}
