#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zirko {

namespace {

int64_t Clamp64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (x <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

int64_t RedondearPar(double x) {
  // Below 2^52 a double's whole numbers are 1 apart, so adding 2^52 (with
  // the sign of x) rounds to the nearest one, halves to even, as every
  // double operation does, and taking it away again is exact. No library
  // call: the waterfall rounds every column of every line. NaN fails the
  // comparison and goes on below.
  constexpr double k252 = 4503599627370496.0;
  if (std::fabs(x) < k252) return static_cast<int64_t>(x >= 0 ? (x + k252) - k252 : (x - k252) + k252);
  double f = std::floor(x);
  double d = x - f;
  if (d > 0.5) {
    f += 1.0;
  } else if (d == 0.5) {
    if (std::fmod(f, 2.0) != 0.0) f += 1.0;
  }
  return Clamp64(f);
}

int64_t RedondearLejos(double x) { return Clamp64(std::round(x)); }

double Val(std::string_view text) {
  // Drop the blanks first: Val ignores them anywhere in the number.
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (!EsBlanco(c)) s.push_back(c);

  size_t i = 0;
  if (s.size() >= 2 && s[0] == '&') {
    int base = 0;
    char k = static_cast<char>(s[1] | 0x20);
    if (k == 'h') base = 16;
    if (k == 'o') base = 8;
    if (base == 0) return 0.0;
    uint64_t v = 0;
    size_t j = 2;
    for (; j < s.size(); ++j) {
      char c = s[j];
      int dgt;
      if (c >= '0' && c <= '9') dgt = c - '0';
      else if (base == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') dgt = (c | 0x20) - 'a' + 10;
      else break;
      if (dgt >= base) break;
      v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(dgt);
    }
    // Hexadecimal literals of up to 4 digits are 16-bit integers, up to 8
    // digits 32-bit ones, so &HFFFF reads as -1 and &HFF00 as -256.
    size_t digits = j - 2;
    if (digits <= 4) return static_cast<double>(static_cast<int16_t>(v & 0xFFFF));
    if (digits <= 8) return static_cast<double>(static_cast<int32_t>(v & 0xFFFFFFFF));
    return static_cast<double>(v);
  }

  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
  bool any = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') { num.push_back(s[i++]); any = true; }
  if (i < s.size() && s[i] == '.') {
    num.push_back(s[i++]);
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { num.push_back(s[i++]); any = true; }
  }
  if (!any) return 0.0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::string ex = "e";
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex.push_back(s[j++]);
    bool exd = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') { ex.push_back(s[j++]); exd = true; }
    if (exd) num += ex;
  }
  // strtod is locale dependent; from_chars is not.
  double v = 0.0;
  const char* b = num.data();
  if (*b == '+') ++b;
  auto r = std::from_chars(b, num.data() + num.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: the sign of what was written.
    bool neg = num[0] == '-';
    bool tiny = num.find("e-") != std::string::npos;
    if (tiny) return neg ? -0.0 : 0.0;
    return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return v;
}

std::string Formato(double x, int enteros, int decimales) {
  if (!std::isfinite(x)) x = 0.0;
  // 15 significant digits, in scientific form: d.dddddddddddddde±XX
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  std::string sci(buf, r.ptr);
  size_t epos = sci.find('e');
  int exp10 = std::atoi(sci.c_str() + epos + 1);
  std::string digits;
  for (size_t k = 0; k < epos; ++k)
    if (sci[k] != '.') digits.push_back(sci[k]);
  // digits[0] has weight 10^exp10. Keep the digits down to 10^-decimales.
  int keep = exp10 + 1 + decimales;  // number of digits kept
  std::string kept;
  bool up = false;
  if (keep < 0) {
    kept = "";
  } else {
    for (int k = 0; k < keep; ++k) kept.push_back(k < static_cast<int>(digits.size()) ? digits[k] : '0');
    if (keep < static_cast<int>(digits.size())) up = digits[keep] >= '5';
  }
  // Integer of the kept digits, as a decimal text, plus the round-up.
  if (kept.empty()) kept = "0";
  if (up) {
    int k = static_cast<int>(kept.size()) - 1;
    while (k >= 0 && kept[k] == '9') { kept[k] = '0'; --k; }
    if (k < 0) kept.insert(kept.begin(), '1');
    else kept[k]++;
  }
  // Split into integer and decimal parts.
  while (static_cast<int>(kept.size()) < decimales + 1) kept.insert(kept.begin(), '0');
  std::string ent = kept.substr(0, kept.size() - decimales);
  std::string dec = kept.substr(kept.size() - decimales);
  size_t nz = ent.find_first_not_of('0');
  ent = nz == std::string::npos ? "" : ent.substr(nz);
  while (static_cast<int>(ent.size()) < enteros) ent.insert(ent.begin(), '0');
  bool zero = ent.find_first_not_of('0') == std::string::npos && dec.find_first_not_of('0') == std::string::npos;
  std::string out = (x < 0 && !zero) ? "-" : "";
  out += ent;
  if (decimales > 0) out += "." + dec;
  return out;
}

std::string Texto(int64_t n) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

}  // namespace zirko
