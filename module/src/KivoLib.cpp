/*
 * Computes race ratings from boat curves. A curve holds seven allowances, and velocity is 3600
 * divided by an allowance; a cached cubic spline through those velocities gives velocity at any
 * wind. A boat parses its named curves from a fixed-column record, and for a constructed course it
 * mixes a curve for each leg, taken from beat, run or polar interpolation by the leg's wind angle.
 * TKivoRace reads boats and legs from XML. Calculate checks the course, gives each boat a course
 * curve, solves an implied wind by bisection on the spline, takes the highest as race wind and
 * corrects each time against the lowest-GPH boat before writing attributes. Arithmetic goes
 * through trap so that infinities and NaNs raise.
 */
#include "KivoLib.h"

#include <interpolation.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "KivoFormat.h"
#include "ansi/ansi.h"

namespace kivo {

namespace {

constexpr double kDegreesToRadians = M_PI / 180.0;

double CosDegrees(double angle) { return std::cos(angle * kDegreesToRadians); }

// ORs every byte together, so one byte with the high bit set makes the text non-ASCII; an empty
// text counts as ASCII.
bool IsAscii(std::string_view text) {
  unsigned char bits = 0;
  for (char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

// Fields of a record are system code page bytes; messages are UTF-8.
std::string AnsiToText(std::string_view ansi_text) {
  // ASCII text needs no conversion and is copied as it stands.
  return IsAscii(ansi_text) ? std::string(ansi_text) : ansi::ToUtf8(ansi_text);
}

std::string TextToAnsi(std::string text) { return IsAscii(text) ? text : ansi::FromUtf8(text); }

// The knots of every velocity spline.
constexpr std::array<double, 9> kKnotWinds = {0, 6, 8, 10, 12, 14, 16, 20, 10000};

}  // namespace

// ---------------------------------------------------------------- TKivoBase

TKivoBase::TKivoBase() { Changed(); }

void TKivoBase::RaiseInvalidIndex() { throw EKivoException("Invalid index"); }

// Changed must follow any change of values, because curves cache a spline that Changed drops.
void TKivoBase::Assign(const TKivoValues& values) {
  Values = values;
  Changed();
}

// Seven fields of the given width, one after another. For example, start 374 and width 7 read
// columns 374, 381 and so on up to 416.
void TKivoBase::ParseColumns(std::string_view text, int start, int width) {
  for (int k = 0; k < 7; ++k) {
    std::string_view field = ColumnField(text, start + k * width, width);
    double value = 0;
    // The conversion passes blanks around the number itself; other control
    // characters need the trim first.
    if (!TryTextToFloat(field, value)) {
      // The trim runs only after a plain conversion fails; if the trimmed text still fails, the
      // error names it in UTF-8.
      field = TrimText(field);
      if (!TryTextToFloat(field, value))
        platform::RaiseConvertError(AnsiToText(field), platform::ConvertKind::FloatingPoint);
    }
    Values[static_cast<size_t>(k)] = value;
  }
  Changed();
}

// A NaN never compares greater, so it is never taken as the maximum; the same holds for the
// minimum.
double TKivoBase::MaxValue() const {
  double result = -std::numeric_limits<double>::infinity();
  for (double v : Values)
    if (v > result) result = v;
  return result;
}

double TKivoBase::MinValue() const {
  double result = std::numeric_limits<double>::infinity();
  for (double v : Values)
    if (v < result) result = v;
  return result;
}

// Comma-separated values with no spaces, in the order of the allowances.
std::string TKivoBase::AsText() const {
  std::string text;
  text.reserve(7 * 17);
  for (size_t k = 0; k < Values.size(); ++k) {
    if (k > 0) text += ',';
    AppendFloatText(text, Values[k]);
  }
  return text;
}

// --------------------------------------------------------------- TKivoCurve

// The coefficient table of the library's spline. The library evaluates it as
// c0 + t(c1 + t(c2 + t c3)) on the interval that its binary search picks;
// Evaluate does exactly that, so its values equal the library's to the bit,
// without the library's per-call set-up (the monotonic scan makes 1401 calls
// per curve).
struct TKivoSpline {
  // Eight intervals between nine knots, each with c0 to c3.
  std::array<double, 4 * 8> Coefficients{};  // 4 per interval between the 9 knots

  double Polynomial(size_t interval, double t) const {
    const double* c = Coefficients.data() + 4 * interval;
    return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
  }
  // Finds the interval whose upper knot is the first at or above w, so a wind exactly on a knot
  // takes the interval below. Worked for w = 8: m = 4 (12 ≥ 8) sets r = 4; m = 2 (8 ≥ 8) sets r =
  // 2; m = 1 (6 < 8) sets l = 1; this gives interval 1 at offset 2. A wind at or below 6 uses
  // interval 0, and one above the last knot extrapolates interval 7.
  double Evaluate(double w) const {
    if (!std::isfinite(w)) trap::RaiseInvalidOp();
    size_t l = 0, r = kKnotWinds.size() - 1;
    while (l != r - 1) {
      size_t m = (l + r) / 2;
      if (kKnotWinds[m] >= w)
        r = m;
      else
        l = m;
    }
    return Polynomial(l, w - kKnotWinds[l]);
  }
};

TKivoCurve::TKivoCurve() = default;
TKivoCurve::~TKivoCurve() = default;

// The cached spline is dropped before the base is told, so the next evaluation rebuilds from the
// new values.
void TKivoCurve::Changed() {
  Spline.reset();
  TKivoBase::Changed();
}

// An allowance of 0 gives an infinite velocity instead of raising, so callers can detect it.
double TKivoCurve::VelocityAt(int i) const {
  double allowance = Allowance(i);
  if (allowance == 0) return std::numeric_limits<double>::infinity();
  return trap::Div(3600, allowance);
}

bool TKivoCurve::IsConstant() const {
  for (int k = 1; k < 7; ++k)
    if (Allowance(k) != Allowance(0)) return false;
  return true;
}

bool TKivoCurve::VelocitiesNonDecreasing() const {
  for (int k = 1; k < 7; ++k)
    if (VelocityAt(k - 1) > VelocityAt(k)) return false;
  return true;
}

bool TKivoCurve::HoldsZeroAllowance() const {
  return std::any_of(Values.begin(), Values.end(), [](double v) { return v == 0; });
}

// Built once and then cached until Changed. Knots 1 to 7 carry the seven velocities and the last
// knot repeats the seventh; the knot at wind 0 gets 0, or the common velocity when all allowances
// are equal.
const TKivoSpline& TKivoCurve::GetSpline() {
  if (Spline) return *Spline;
  std::array<double, 9> velocities{};
  velocities[0] = IsConstant() ? VelocityAt(0) : 0;
  for (int k = 0; k < 7; ++k) velocities[static_cast<size_t>(k) + 1] = VelocityAt(k);
  velocities[8] = VelocityAt(6);
  // An infinite knot (an allowance of 0) makes the build subtract
  // infinities: an invalid operation.
  for (double v : velocities)
    if (!std::isfinite(v)) trap::RaiseInvalidOp();

  auto spline = std::make_unique<TKivoSpline>();
  try {
    // The library's arrays are kept from one spline to the next (one call
    // of the module builds one per boat).
    struct TWorkspace {
      alglib::real_1d_array Winds, Velocities;
      alglib::spline1dinterpolant Interpolant;
      alglib::real_2d_array Table;
      TWorkspace() {
        Winds.setcontent(kKnotWinds.size(), kKnotWinds.data());
        Velocities.setlength(kKnotWinds.size());
      }
    };
    // One workspace per thread, reused for every build on that thread; the knot winds are set
    // once, when it is made.
    thread_local TWorkspace work;
    for (size_t k = 0; k < velocities.size(); ++k)
      work.Velocities[static_cast<alglib::ae_int_t>(k)] = velocities[k];
    // Boundary type 0 at both ends (parabolic termination in the library's terms), so the boundary
    // values passed are not used.
    alglib::spline1dbuildcubic(work.Winds, work.Velocities, 9, 0, 0.0, 0, 0.0, work.Interpolant);
    alglib::ae_int_t n = 0;
    // Each table row holds the interval's two knots and then c0 to c3, which Evaluate uses with
    // the offset from the lower knot.
    alglib::spline1dunpack(work.Interpolant, n, work.Table);
    // Evaluate relies on the library keeping the knots it was built on.
    if (n != 9) throw Exception("Spline library: unexpected spline");
    for (alglib::ae_int_t i = 0; i + 1 < n; ++i) {
      const double* row = &work.Table[i][0];
      if (row[0] != kKnotWinds[static_cast<size_t>(i)] || row[1] != kKnotWinds[static_cast<size_t>(i) + 1])
        throw Exception("Spline library: unexpected spline");
      for (int j = 0; j < 4; ++j) spline->Coefficients[static_cast<size_t>(4 * i + j)] = row[2 + j];
    }
  } catch (const alglib::ap_error& e) {
    // Library failures come out as the module's own exception carrying the library's message.
    throw Exception("Spline library: " + e.msg);
  }
  // The spline is stored only after a full build, so a raise leaves nothing cached and the next
  // call tries again.
  Spline = std::move(spline);
  return *Spline;
}

double TKivoCurve::SplineVelocity(double wind) { return GetSpline().Evaluate(wind); }

// Bisection between the first and last wind speeds, assuming that velocity rises with wind. A
// target at or below the slowest velocity gives the low end, and one at or above the fastest gives
// the high end. The loop stops within Tolerance. When the iterations run out, CheckMonotonic runs
// first, so a non-monotonic curve reports that instead of "No Solution".
double TKivoCurve::SolveImpliedWind(double velocity) {
  double lo = WindSpeeds[0];
  double hi = WindSpeeds[6];
  // The largest allowance gives the slowest velocity. Calculate refuses curves holding a 0 before
  // this point, so these divisions meet no zero divisor on that path.
  if (trap::Div(3600, MaxValue()) >= velocity) return lo;
  if (trap::Div(3600, MinValue()) <= velocity) return hi;
  double mid = (lo + hi) / 2;
  double vm = SplineVelocity(mid);
  int iterations = 0;
  while (std::fabs(velocity - vm) > Tolerance) {
    if (velocity >= vm)
      lo = mid;
    else
      hi = mid;
    mid = (lo + hi) / 2;
    vm = SplineVelocity(mid);
    ++iterations;
    if (iterations > MaxIterations) {
      CheckMonotonic();
      throw EKivoException("No Solution");
    }
  }
  return mid;
}

namespace {

// The 1401 wind speeds of the monotonic scan, 6 to 20 knots by 0.01 (each
// h / 100 as a division), grouped by the spline interval that the library's
// search picks for them (the last knot below w; the first interval at or below
// the second knot), with each one's offset from that knot. The knots are the
// same for every curve, so this is a constant table.
constexpr int kScanFirst = WindSpeeds[0] * 100;
// 600 and 2000 in hundredths, so 1401 winds.
constexpr int kScanLast = WindSpeeds[6] * 100;
constexpr size_t kScanCount = kScanLast - kScanFirst + 1;

struct TScanTable {
  struct TGroup {
    size_t Interval, Begin, End;
  };
  std::array<double, kScanCount> Wind{};
  std::array<double, kScanCount> Offset{};
  std::vector<TGroup> Groups;
};

// Built once, on first use. A wind equal to the next knot stays on the interval below, as in
// Evaluate: 6.00 is interval 0 at offset 6, and 6.01 is interval 1 at offset 0.01. Each group is a
// run of consecutive winds that share one interval.
const TScanTable& ScanTable() {
  static const TScanTable table = [] {
    TScanTable t;
    size_t interval = 0;
    for (size_t j = 0; j < kScanCount; ++j) {
      double w = static_cast<int>(j + kScanFirst) / 100.0;
      while (interval + 1 < kKnotWinds.size() - 1 && kKnotWinds[interval + 1] < w) ++interval;
      t.Wind[j] = w;
      t.Offset[j] = w - kKnotWinds[interval];
      if (t.Groups.empty() || t.Groups.back().Interval != interval) t.Groups.push_back({interval, j, j});
      t.Groups.back().End = j + 1;
    }
    return t;
  }();
  return table;
}

// c0 + t(c1 + t(c2 + t c3)) for each offset t: the library's polynomial,
// operation for operation (the wider vectors of a newer processor change
// how many are done at once, not the values).
__attribute__((target_clones("avx2", "default"))) void EvaluateInterval(const double* c,
                                                                        const double* offsets,
                                                                        double* velocities, size_t count) {
  // The coefficients are loaded once per interval; the target_clones attribute builds an AVX2 and
  // a default version and picks one at load time by processor.
  const double c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3];
  for (size_t j = 0; j < count; ++j) {
    const double t = offsets[j];
    velocities[j] = c0 + t * (c1 + t * (c2 + t * c3));
  }
}

__attribute__((target_clones("avx2", "default"))) bool StrictlyRising(const double* values, size_t count) {
  int64_t falls = 0;
  // The flag is ORed with no early exit, so the loop can vectorise; a NaN fails the comparison and
  // counts as a fall.
  for (size_t j = 1; j < count; ++j) falls |= values[j] > values[j - 1] ? 0 : 1;
  return falls == 0;
}

}  // namespace

// A constant curve passes. Otherwise the seven velocities must not fall, and the spline must rise
// strictly at every hundredth of a knot from 6 to 20. The fast check runs first; only if it fails
// does the loop look for the first failing wind to name.
void TKivoCurve::CheckMonotonic() {
  if (IsConstant()) return;
  if (!VelocitiesNonDecreasing()) throw Exception("Curve is not monotonic");
  // Each value is SplineVelocity(w) to the bit: the same polynomial at the
  // same interval and offset, only looked up instead of searched, one
  // interval at a time.
  const TKivoSpline& spline = GetSpline();
  const TScanTable& table = ScanTable();
  std::array<double, kScanCount> velocity;
  for (const TScanTable::TGroup& group : table.Groups)
    EvaluateInterval(spline.Coefficients.data() + 4 * group.Interval, table.Offset.data() + group.Begin,
                     velocity.data() + group.Begin, group.End - group.Begin);
  // Requiring the first value above −infinity makes the fast path agree with the loop below, which
  // starts from −infinity.
  if (velocity[0] > -std::numeric_limits<double>::infinity() && StrictlyRising(velocity.data(), kScanCount))
    return;
  double previous = -std::numeric_limits<double>::infinity();
  for (size_t j = 0; j < kScanCount; ++j) {
    // Formatted with the user's number settings (the process locale).
    if (!(velocity[j] > previous))
      throw Exception(Format("Curve spline is not monotonic at W=%5.2f, V=%.2f", table.Wind[j], velocity[j]));
    previous = velocity[j];
  }
}

// ------------------------------------------------------------ polar, Lagrange

void TKivoPolar::AddPoint(double angle, double speed) {
  // A full polar raises rather than writing past the fixed arrays.
  if (Count == Capacity) throw EKivoException("Too many points in a speed polar");
  Angle[Count] = angle;
  Speed[Count] = speed;
  ++Count;
}

namespace {

// The points that interpolate at x: two before the first point at or above
// x, that point and one after; none when no point is at or above x.
std::optional<std::pair<size_t, size_t>> PolarWindow(const TKivoPolar& polar, double x) {
  // Up to four points, from f − 2 to f + 1 and clamped to the list. With six points and x between
  // the third and fourth angles, f = 3 gives the window 1 to 4; x at or below the first angle
  // gives 0 to 1.
  size_t count = polar.Count;
  size_t f = 0;
  while (f < count && !(polar.Angle[f] >= x)) ++f;
  if (f == count) return std::nullopt;
  return std::make_pair(f >= 2 ? f - 2 : 0, std::min(f + 1, count - 1));
}

}  // namespace

double InterpolatePolar(const TKivoPolar& polar, double x) {
  auto window = PolarWindow(polar, x);
  // x above every angle has no window and raises, naming x.
  if (!window) throw Exception(Format("Incorrect x value \"%s\"", FloatText(x).c_str()));
  auto [lo, hi] = *window;
  size_t n = hi - lo + 1;
  return LagrangeValue(std::span<const double>(polar.Angle.data() + lo, n),
                       std::span<const double>(polar.Speed.data() + lo, n), x);
}

double LagrangeValue(std::span<const double> xs, std::span<const double> ys, double x) {
  double result = 0;
  for (size_t k = 0; k < xs.size(); ++k)
    result = trap::Add(result, trap::Mul(LagrangeBasis(k, xs, x), ys[k]));
  return result;
}

double LagrangeBasis(size_t k, std::span<const double> xs, double x) {
  double n_low = 1, n_high = 1, d_low = 1, d_high = 1;
  for (size_t j = 0; j < k; ++j) {
    n_low *= x - xs[j];
    d_low *= xs[k] - xs[j];
  }
  for (size_t j = k + 1; j < xs.size(); ++j) {
    n_high *= x - xs[j];
    d_high *= xs[k] - xs[j];
  }
  // Two equal angles make a zero denominator; that point's term is then 0 rather than a division
  // by zero.
  if (d_low == 0 || d_high == 0) return 0;  // a point sharing its angle contributes nothing
  return (n_low * n_high) / (d_low * d_high);
}

// ---------------------------------------------------------------- TKivoBoat

TKivoBoat::TKivoBoat() {
  Curve(WindwardLeewardCurve)->SetName("W/L");
  Curve(OlympicCurve)->SetName("Olympic");
  Curve(CircularRandomCurve)->SetName("C/R");
  Curve(NonSpinnakerCurve)->SetName("N/S");
  Curve(OceanCurve)->SetName("Ocean");
  UA.SetName("UA");
  DA.SetName("DA");
  Curve(BeatCurve)->SetName("Beat");
  for (int angle : Angles) AngleCurve(angle)->SetName("R" + std::to_string(angle));
  Curve(RunCurve)->SetName("Run");
}

TKivoBoat::~TKivoBoat() = default;

// A missing finish reads as 0. The record goes back to code-page bytes so that its columns match,
// and a blank record leaves every curve at its default values.
std::unique_ptr<TKivoBoat> TKivoBoat::CreateFromNode(TXmlElement node) {
  auto boat = std::make_unique<TKivoBoat>();
  boat->Node = node;
  boat->Finish = ReadDateTimeAttr(node.GetAttribute("finish"), 0);
  // Columns count bytes of the record in the system code page.
  std::string ansi_record = TextToAnsi(ReadTextAttr(node.GetAttribute("rms"), ""));
  if (!TrimText(ansi_record).empty()) boat->ParseRecord(ansi_record);
  return boat;
}

std::unique_ptr<TKivoBoat> TKivoBoat::CreateFromRecord(std::string_view record) {
  auto boat = std::make_unique<TKivoBoat>();
  if (!TrimText(record).empty()) boat->ParseRecord(record);
  return boat;
}

void TKivoBoat::ParseRecord(std::string_view record) {
  // Each curve block is 7 fields of 7 bytes, 49 in all; UA and DA take 7 fields of 6, so 619 + 42
  // = 661 and 661 + 42 = 703. The angle curves follow in 49-byte steps from 752.
  Curve(WindwardLeewardCurve)->ParseColumns(record, 374, 7);
  Curve(OlympicCurve)->ParseColumns(record, 423, 7);
  Curve(CircularRandomCurve)->ParseColumns(record, 472, 7);
  Curve(NonSpinnakerCurve)->ParseColumns(record, 521, 7);
  Curve(OceanCurve)->ParseColumns(record, 570, 7);
  UA.ParseColumns(record, 619, 6);
  DA.ParseColumns(record, 661, 6);
  Curve(BeatCurve)->ParseColumns(record, 703, 7);
  for (size_t j = 0; j < Angles.size(); ++j)
    AngleCurve(Angles[j])->ParseColumns(record, 752 + 49 * static_cast<int>(j), 7);
  Curve(RunCurve)->ParseColumns(record, 1144, 7);

  // The record's date must exist, although its value is not used.
  std::string_view stamp = ColumnField(record, 273, 19);
  auto part = [&](int position, int width) {
    std::string_view text = ColumnField(stamp, position, width);
    int value = 0;
    if (!TryStrToInt(text, value))
      platform::RaiseConvertError(AnsiToText(text), platform::ConvertKind::Integer);
    return value;
  };
  int hour = part(12, 2);
  int minute = part(15, 2);
  int second = part(18, 2);
  int day = part(1, 2);
  int month = part(4, 2);
  int year = part(7, 4);
  EncodeDateTime(year, month, day, hour, minute, second, 0, AnsiToText(stamp));

  double gph = 0;
  // A missing or unreadable GPH becomes 0 without raising; Calculate takes the lowest GPH as the
  // reference.
  GPH = TryTextToFloat(TrimText(ColumnField(record, 340, 6)), gph) ? gph : 0;
}

void TKivoBoat::WriteResults() const {
  if (Node.IsNull()) return;
  // A non-finite result raises instead of being written as text.
  auto number = [](double value) {
    if (!std::isfinite(value)) trap::RaiseInvalidOp();
    return FloatText(value);
  };
  Node.SetAttribute("warning", Warning);
  Node.SetAttribute("error", Error);
  Node.SetAttribute("errorMessage", ErrorMessage);
  Node.SetAttribute("impliedWind", number(ImpliedWind));
  Node.SetAttribute("velocity", number(Velocity));
  Node.SetAttribute("correctedTime", FormatCorrectedTime(Corrected));
  Node.SetAttribute("correctedSeconds", number(Corrected));
  // A boat with no course curve writes the values of a default curve.
  Node.SetAttribute("constructedCourseVector",
                    CourseCurvePtr ? CourseCurvePtr->AsText() : TKivoCurve().AsText());
}

TKivoCurve* TKivoBoat::AngleCurve(int angle) {
  for (size_t p = 0; p < Angles.size(); ++p)
    if (Angles[p] == angle) return &Curves[FirstAngleCurve + p];
  return nullptr;
}

// Copies values, name and FixedWind; Assign drops any cached spline.
void TKivoBoat::SetCurve(int i, const TKivoCurve& curve) {
  TKivoCurve& place = Curves[static_cast<size_t>(i)];
  place.Assign(curve.GetValues());
  place.SetName(curve.GetName());
  place.FixedWind = curve.FixedWind;
}

void TKivoBoat::SetAngleCurve(int angle, const TKivoCurve& curve) {
  for (size_t p = 0; p < Angles.size(); ++p)
    if (Angles[p] == angle) SetCurve(static_cast<int>(FirstAngleCurve + p), curve);
}

// A borrowed curve: any owned one is released first, so CourseCurvePtr never points into a freed
// curve.
void TKivoBoat::SetCourseCurve(TKivoCurve* own_curve) {
  OwnedCourseCurve.reset();
  CourseCurvePtr = own_curve;
}

// The boat owns the built curve, so the pointer stays valid until the next SetCourseCurve.
void TKivoBoat::SetCourseCurve(std::unique_ptr<TKivoCurve> built_curve) {
  OwnedCourseCurve = std::move(built_curve);
  CourseCurvePtr = OwnedCourseCurve.get();
}

void TKivoBoat::FillCurveForAngle(TKivoCurve& target, double angle) {
  TKivoPolarCache polars;
  FillCurveForAngle(target, angle, polars);
}

// At each wind index, an angle at or below the beat angle scales the beat allowance by cos(angle),
// an angle below the gybe angle is read from the polar, and anything else scales the run allowance
// by cos(180 − angle). The cosines do not depend on the index and are computed once. Polars are
// built on first need, and the cache lets later legs reuse them.
void TKivoBoat::FillCurveForAngle(TKivoCurve& target, double angle, TKivoPolarCache& polars) {
  std::optional<double> beat_cosine, run_cosine;  // the same for every wind index
  for (int i = 0; i < 7; ++i) {
    double beat_angle = UA.GetValue(i);
    double gybe_angle = DA.GetValue(i);
    double allowance;
    if (beat_angle >= angle) {
      if (!beat_cosine) beat_cosine = CosDegrees(angle);
      allowance = trap::Mul(Curve(BeatCurve)->Allowance(i), *beat_cosine);
    } else if (angle < gybe_angle) {
      std::optional<TKivoPolar>& polar = polars[static_cast<size_t>(i)];
      if (!polar) polar = BuildPolar(WindSpeeds[static_cast<size_t>(i)]);
      // An allowance of 0 in the record is an infinite speed in the polar;
      // interpolating through it gives no sound allowance.
      if (auto window = PolarWindow(*polar, angle))
        for (size_t p = window->first; p <= window->second; ++p)
          if (std::isinf(polar->Speed[p]))
            throw EKivoZeroAllowance(0, Format("draws on an allowance of 0 (an infinite speed) at %d knots",
                                               WindSpeeds[static_cast<size_t>(i)]));
      // An interpolated speed of 0 raises a division by zero here.
      allowance = trap::Div(3600, InterpolatePolar(*polar, angle));
    } else {
      if (!run_cosine) run_cosine = CosDegrees(180 - angle);
      allowance = trap::Mul(Curve(RunCurve)->Allowance(i), *run_cosine);
    }
    target.SetAllowance(i, allowance);
  }
}

// Points at u − 2 and u carry the beat speed divided by the cosine, then come the angle curves
// strictly between u and d, then d and d + 2 with the run speed divided by cos(180 − angle). A
// wind speed outside the list raises.
TKivoPolar TKivoBoat::BuildPolar(int wind_speed) {
  auto found = std::find(WindSpeeds.begin(), WindSpeeds.end(), wind_speed);
  if (found == WindSpeeds.end()) throw EKivoException(Format("%d is an invalid wind speed", wind_speed));
  int idx = static_cast<int>(found - WindSpeeds.begin());
  TKivoPolar polar;
  double u = UA.GetValue(idx);
  double d = DA.GetValue(idx);
  double beat_speed = Curve(BeatCurve)->VelocityAt(idx);
  double run_speed = Curve(RunCurve)->VelocityAt(idx);
  polar.AddPoint(u - 2, trap::Div(beat_speed, CosDegrees(u - 2)));
  polar.AddPoint(u, trap::Div(beat_speed, CosDegrees(u)));
  for (size_t p = 0; p < Angles.size(); ++p)
    if (u < Angles[p] && Angles[p] < d)
      polar.AddPoint(Angles[p], Curves[FirstAngleCurve + p].VelocityAt(idx));
  polar.AddPoint(d, trap::Div(run_speed, CosDegrees(180 - d)));
  polar.AddPoint(d + 2, trap::Div(run_speed, CosDegrees(180 - (d + 2))));
  return polar;
}

namespace {

// Which of the boat's curves serves course types 1 to 5.
constexpr std::array<int, 6> kCourseTypeCurve = {-1,           WindwardLeewardCurve, OceanCurve,
                                                 OlympicCurve, CircularRandomCurve,  NonSpinnakerCurve};

std::string LegCodeMessage(size_t leg, int code) {
  return Format("Leg %zu has the predefined course %d; it must be a course type 0 to 5", leg + 1, code);
}

}  // namespace

// Each leg's curve is weighted by its share of the total distance. With any leg wind, each leg's
// curve is read once at its wind, clamped to 6..20, and that single allowance goes to all seven
// indices, and FixedWind becomes the distance-weighted wind; the result is constant, and Calculate
// uses FixedWind. Without wind the mix is index by index. No legs leave all zeros; a zero total
// raises in the divisions.
std::unique_ptr<TKivoCurve> TKivoBoat::BuildConstructedCurve(const std::vector<TKivoLegData>& legs) {
  double total = 0;
  bool has_wind = false;
  for (const TKivoLegData& leg : legs) {
    total = trap::Add(total, leg.distance);
    if (leg.windSpeed != 0) has_wind = true;
  }
  auto result = std::make_unique<TKivoCurve>();
  result->FixedWind = 0;
  TKivoPolarCache polars;
  for (size_t l = 0; l < legs.size(); ++l) {
    const TKivoLegData& leg = legs[l];
    double angle = leg.windDirection - leg.course;
    // Folds the angle into 0 to 180. Wind 30 and course 300 give −270, then 90; wind 10 and course
    // 350 give −340, then 20.
    if (angle < 0) angle = angle + 360;
    if (angle > 180) angle = 360 - angle;

    TKivoCurve leg_curve;
    if (leg.predefinedCourse == 0) {
      try {
        FillCurveForAngle(leg_curve, angle, polars);
      } catch (const EKivoZeroAllowance& e) {
        // The same failure is raised again with the leg number, counted from 1.
        throw EKivoZeroAllowance(static_cast<int>(l) + 1,
                                 Format("the curve for leg %zu %s", l + 1, e.what()));
      }
    } else if (leg.predefinedCourse <= 5) {
      leg_curve.Assign(Curve(kCourseTypeCurve[leg.predefinedCourse])->GetValues());
    } else {
      throw EKivoException(LegCodeMessage(l, leg.predefinedCourse));
    }
    // An allowance of 0 is an infinite speed: no sound curve can be mixed.
    if (leg_curve.HoldsZeroAllowance())
      throw EKivoZeroAllowance(
          static_cast<int>(l) + 1,
          Format("the curve for leg %zu holds an allowance of 0 (an infinite speed)", l + 1));

    if (has_wind) {
      double wind = std::max(6.0, std::min(20.0, leg.windSpeed));
      double allowance = trap::Div(3600, leg_curve.SplineVelocity(wind));
      for (int i = 0; i < 7; ++i)
        result->SetAllowance(
            i, trap::Add(result->Allowance(i), trap::Div(trap::Mul(allowance, leg.distance), total)));
      result->FixedWind = trap::Add(result->FixedWind, trap::Div(trap::Mul(wind, leg.distance), total));
    } else {
      for (int i = 0; i < 7; ++i)
        result->SetAllowance(i, trap::Add(result->Allowance(i),
                                          trap::Div(trap::Mul(leg_curve.Allowance(i), leg.distance), total)));
    }
  }
  return result;
}

// ---------------------------------------------------------------- TKivoRace

namespace {

// Only ASCII letters are folded; any other byte must match exactly.
bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Only children named boat or leg, in any case, are read; a missing attribute gives 0.
TKivoRace::TKivoRace(TXmlElement root) : Node(root) {
  if (root.IsNull()) return;
  for (const TXmlElement& child : root.ChildByName("boats").Children())
    if (SameTextAscii(child.Name(), "boat")) Boats.push_back(TKivoBoat::CreateFromNode(child));
  for (const TXmlElement& child : root.ChildByName("legs").Children()) {
    if (!SameTextAscii(child.Name(), "leg")) continue;
    TKivoLegData leg;
    leg.windDirection = ReadFloatAttr(child.GetAttribute("windDirection"), 0);
    leg.course = ReadFloatAttr(child.GetAttribute("course"), 0);
    leg.distance = ReadFloatAttr(child.GetAttribute("distance"), 0);
    leg.windSpeed = ReadFloatAttr(child.GetAttribute("windSpeed"), 0);
    leg.predefinedCourse = static_cast<uint8_t>(ReadIntegerAttr(child.GetAttribute("predefinedCourse"), 0));
    Legs.push_back(leg);
  }
  Distance = ReadFloatAttr(root.GetAttribute("distance"), 0);
  Start = ReadDateTimeAttr(root.GetAttribute("start"), 0);
  CourseType = static_cast<uint8_t>(ReadIntegerAttr(root.GetAttribute("type"), 0));
}

TKivoBoat& TKivoRace::GetItem(int i) const {
  // A bad index raises the list error with the index.
  if (i < 0 || i >= Count()) throw EListError(Format("List index out of bounds (%d)", i));
  return *Boats[static_cast<size_t>(i)];
}

double TKivoRace::RaceDistance() const {
  // Predefined course types take the race's own distance; a constructed course sums its legs.
  if (CourseType != 0) return Distance;
  double sum = 0;
  for (const TKivoLegData& leg : Legs) sum = trap::Add(sum, leg.distance);
  return sum;
}

// Course types and leg codes outside the table have no curve: the race is
// refused before any boat is computed.
void TKivoRace::CheckCourse() const {
  if (CourseType > 5)
    throw EKivoException(Format("Course type %d is unknown; it must be 0 (%s) to 5 (%s)", CourseType,
                                CourseTypeNames[0], CourseTypeNames[5]));
  if (CourseType != 0) return;
  for (size_t l = 0; l < Legs.size(); ++l)
    if (Legs[l].predefinedCourse > 5) throw EKivoException(LegCodeMessage(l, Legs[l].predefinedCourse));
}

// Rounds half up at five decimals: 10.123456 becomes 1012345.6 + 0.5, truncated to 1012346, which
// is 10.12346.
double RoundImpliedWind(double wind) { return std::trunc(wind / 0.00001 + 0.5) * 0.00001; }

double SnapRaceWind(double wind) {
  // A wind within Tolerance of either end is set to that end exactly.
  if (std::fabs(wind - WindSpeeds[0]) < Tolerance) wind = WindSpeeds[0];
  if (std::fabs(wind - WindSpeeds[6]) < Tolerance) wind = WindSpeeds[6];
  return wind;
}

void TKivoRace::Calculate() {
  ReferenceBoat = 0;
  // GetItem(0) comes first, so a race with no boats raises the list error before anything else.
  // The reference is the lowest GPH, and a tie keeps the earlier boat.
  TKivoBoat* reference = &GetItem(0);
  CheckCourse();
  double race_distance = RaceDistance();

  for (int i = 0; i < Count(); ++i) {
    TKivoBoat& boat = GetItem(i);
    boat.SetCourseCurve(nullptr);
    if (boat.GPH < reference->GPH) {
      reference = &boat;
      ReferenceBoat = i;
    }
    const char* curve_name = "for the constructed course";
    if (CourseType == 0) {
      try {
        boat.SetCourseCurve(boat.BuildConstructedCurve(Legs));
      } catch (const EKivoZeroAllowance& e) {
        throw EKivoException(
            Format("Boat at list position %d: %s; check its rating record", i + 1, e.what()));
      }
    } else {
      boat.SetCourseCurve(boat.Curve(kCourseTypeCurve[CourseType]));
      // The name points into the curve's own string, which lives as long as the boat.
      curve_name = boat.CourseCurve()->GetName().c_str();
    }
    TKivoCurve& curve = *boat.CourseCurve();
    if (curve.HoldsZeroAllowance())
      throw EKivoException(
          Format("Boat at list position %d: the course curve %s holds an allowance of 0 "
                 "(an infinite speed)%s; check its rating record",
                 i + 1, curve_name, CourseType == 0 && Legs.empty() ? ", the course has no legs" : ""));

    // Elapsed days times 24 give hours, so velocity is distance per hour. This is outside the try,
    // so a zero elapsed time aborts the whole race.
    boat.Velocity = trap::Div(race_distance, trap::Mul(trap::Sub(boat.Finish, Start), 24));

    // Solver failures stay on the boat as Error and ErrorMessage; the other boats are still
    // computed.
    try {
      if (curve.IsConstant())
        boat.ImpliedWind = curve.FixedWind;
      else
        boat.ImpliedWind = RoundImpliedWind(curve.SolveImpliedWind(boat.Velocity));
      try {
        curve.CheckMonotonic();
      } catch (const Exception& e) {
        // A curve that is not monotonic only gives a warning; the implied wind already found
        // stands.
        boat.Warning = e.Message();
      }
    } catch (const Exception& e) {
      boat.Error = "true";
      boat.ErrorMessage = e.Text();
    }
  }

  RaceWind = 0;
  for (int i = 0; i < Count(); ++i) RaceWind = std::max(RaceWind, GetItem(i).ImpliedWind);
  RaceWind = SnapRaceWind(RaceWind);

  // Corrected time is elapsed − distance × own allowance + distance × reference allowance, all at
  // the race wind. Worked: elapsed 36000, distance 10, own allowance 600 and reference 550 give
  // 36000 − 6000 + 5500 = 35500.
  double reference_allowance = trap::Div(3600, reference->CourseCurve()->SplineVelocity(RaceWind));
  for (int i = 0; i < Count(); ++i) {
    TKivoBoat& boat = GetItem(i);
    // Days × 24 × 60 × 60 gives seconds.
    double elapsed = trap::Mul(trap::Mul(trap::Mul(trap::Sub(boat.Finish, Start), 24), 60), 60);
    double allowance = trap::Div(3600, boat.CourseCurve()->SplineVelocity(RaceWind));
    boat.Corrected = trap::Add(trap::Mul(race_distance, reference_allowance),
                               trap::Sub(elapsed, trap::Mul(race_distance, allowance)));
  }
  // Results are written only after every boat has been computed, so a raise anywhere above leaves
  // the XML untouched.
  WriteResults();
}

void TKivoRace::WriteResults() const {
  if (Node.IsNull()) return;
  // The version is written on the root before any boat writes its own attributes.
  Node.SetAttribute("KivoModuleVersion", KivoModuleVersion);
  for (const auto& boat : Boats) boat->WriteResults();
}

}  // namespace kivo
