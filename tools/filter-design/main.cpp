// filter-design: designs the fixed FIR tables of the receive chain and writes
// them as C++ constants (modem/filter_tables.cpp), then prints each table's
// response at its checkpoints.
//
//   filter-design [OUTPUT.cpp]     (default: print the tables to stdout)
//
// Low-pass stages and the SDR audio band-pass: weighted least squares fit of a
// symmetric (linear-phase) filter to a target curve given in dB at a few
// frequencies, interpolated linearly in dB, zero in the stop band. Low-pass
// tables are scaled to a gain of exactly 1 at 0 Hz.
// Hilbert transformer: the band-limited ideal response (2 cos(w1 n) / (pi n)
// for odd n) under a Kaiser window; the three taps next to the centre are
// the station's fixed values.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Punto {
  double f;   // fraction of the sample rate
  double db;  // target gain
};

struct Diseno {
  int taps;
  std::vector<Punto> paso;  // target curve, ascending f; beyond the last point: stop band
  double inicio_parada;     // f where the stop band (target 0) begins
  double peso_parada;
  double fin_curva;         // f up to which the curve applies
  double plano_desde = 0, plano_hasta = 0, peso_plano = 1;  // a part fitted harder
};

double Interpolar(const std::vector<Punto>& p, double f) {
  if (f <= p.front().f) return p.front().db;
  for (size_t i = 1; i < p.size(); ++i)
    if (f <= p[i].f) {
      double t = (f - p[i - 1].f) / (p[i].f - p[i - 1].f);
      return p[i - 1].db + t * (p[i].db - p[i - 1].db);
    }
  return p.back().db;
}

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

std::vector<double> DisenarSimetrico(const Diseno& d, bool normalizar_dc) {
  const int m = (d.taps - 1) / 2;
  const int cols = m + 1;
  std::vector<std::vector<double>> ata(cols, std::vector<double>(cols, 0.0));
  std::vector<double> atb(cols, 0.0);
  const int rejilla = 4000;
  for (int j = 0; j <= rejilla; ++j) {
    double f = 0.5 * j / rejilla;
    double deseo, peso;
    if (f >= d.inicio_parada) {
      deseo = 0;
      peso = d.peso_parada;
    } else if (f <= d.fin_curva) {
      deseo = std::pow(10.0, Interpolar(d.paso, f) / 20.0);
      peso = (f >= d.plano_desde && f <= d.plano_hasta) ? d.peso_plano : 1;
    } else {
      continue;  // transition: don't care
    }
    std::vector<double> fila(cols);
    fila[0] = 1;
    for (int k = 1; k <= m; ++k) fila[k] = 2 * std::cos(2 * kPi * f * k);
    for (int r = 0; r < cols; ++r) {
      atb[r] += peso * fila[r] * deseo;
      for (int c = 0; c < cols; ++c) ata[r][c] += peso * fila[r] * fila[c];
    }
  }
  std::vector<double> a = Resolver(ata, atb);
  std::vector<double> h(d.taps);
  for (int k = 0; k <= m; ++k) h[m + k] = h[m - k] = a[k];
  if (normalizar_dc) {
    double s = 0;
    for (double v : h) s += v;
    for (double& v : h) v /= s;
  }
  return h;
}

double BesselI0(double x) {
  double s = 1, t = 1;
  for (int k = 1; k < 50; ++k) {
    t *= (x / (2 * k)) * (x / (2 * k));
    s += t;
  }
  return s;
}

std::vector<double> DisenarHilbert(int taps, double borde, double beta) {
  const int m = (taps - 1) / 2;
  std::vector<double> h(taps, 0.0);
  const double w1 = 2 * kPi * borde;
  for (int d = 1; d <= m; d += 2) {
    double r = static_cast<double>(d) / m;
    double w = BesselI0(beta * std::sqrt(1 - r * r)) / BesselI0(beta);
    double v = 2 * std::cos(w1 * d) / (kPi * d) * w;
    h[m + d] = v;
    h[m - d] = -v;
  }
  h[m + 1] = 0.617008;
  h[m - 1] = -0.617008;
  h[m + 3] = 0.155932;
  h[m - 3] = -0.155932;
  h[m + 5] = 0.041604;
  h[m - 5] = -0.041604;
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
  // Stage 1 (48 kHz in, 8 kHz out): +1.8 dB near 0.031, -3 dB at 0.0625,
  // -20 dB at 0.083, stop band from 0.09.
  Diseno e1{31, {{0, 0}, {0.031, 1.8}, {0.0625, -3}, {0.083, -20}}, 0.1, 0.3, 0.083, 0.0, 0.07, 4};
  // Stages 2 and 5: flat to 0.075, -3.8 dB at 0.0875, -23 dB at 0.125,
  // stop band from 0.19.
  Diseno e2{31, {{0, 0}, {0.075, 0}, {0.0875, -3.8}, {0.125, -23}}, 0.15, 1, 0.125, 0.0, 0.09, 4};
  // SDR audio band-pass at 8 kHz.
  const double fs = 8000;
  Diseno sdr{31,
             {{0, -16}, {100 / fs, -24}, {300 / fs, -5.5}, {400 / fs, -1.5}, {500 / fs, 0}, {2500 / fs, 0},
              {2800 / fs, -16}, {3000 / fs, -20}, {4000 / fs, -26}},
             1.0, 0, 0.5, 500 / fs, 2500 / fs, 20};

  std::vector<double> c1 = DisenarSimetrico(e1, true);
  std::vector<double> c2 = DisenarSimetrico(e2, true);
  std::vector<double> c3 = {0.0397,   0.035449, -0.023022, -0.0752,  -0.03837, 0.106349, 0.277905, 0.354375,
                            0.277905, 0.106349, -0.03837,  -0.0752,  -0.023022, 0.035449, 0.0397};
  std::vector<double> ca = DisenarSimetrico(sdr, false);
  std::vector<double> ch = DisenarHilbert(101, 315.0 / fs, 3.6);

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
