#include "core/inshore_fields.h"

#include <initializer_list>
#include <utility>

#include "core/geodesy.h"
#include "core/number_text.h"

namespace drevlin {
namespace {

// The message for the first of `checks` that is not usable, or none.
QString FirstRefused(std::initializer_list<std::pair<bool, const char*>> checks) {
  for (const auto& [usable, field] : checks) {
    if (!usable) return InvalidValueMessage(QString::fromLatin1(field));
  }
  return {};
}

}  // namespace

InshoreMarksRead ReadInshoreMarks(CoordinateFormat format, const InshoreMarkTexts& texts,
                                  const QLocale& locale, InshoreMarks& marks) {
  InshoreMarksRead result;
  if (texts.leeLat.isEmpty() || texts.leeLon.isEmpty() || texts.weatherLat.isEmpty() ||
      texts.weatherLon.isEmpty()) {
    result.message = QStringLiteral("Fill all value");
    return result;
  }
  const auto read = [&](const QString& text, const char* field) {
    return ReadMarkField(format, text, locale, QString::fromLatin1(field));
  };
  marks.leeLat = read(texts.leeLat, "LEE mk LAT");
  marks.leeLon = read(texts.leeLon, "LEE mk LON");
  marks.weatherLat = read(texts.weatherLat, "WEATHER mk LAT");
  marks.weatherLon = read(texts.weatherLon, "WEATHER mk LON");
  // 0 is also what a text without its colons reads as; a pole or a value
  // beyond the globe has no course.
  result.message = FirstRefused({{IsUsableLatitude(marks.leeLat), "LEE mk LAT"},
                                 {IsUsableLongitude(marks.leeLon), "LEE mk LON"},
                                 {IsUsableLatitude(marks.weatherLat), "WEATHER mk LAT"},
                                 {IsUsableLongitude(marks.weatherLon), "WEATHER mk LON"}});
  if (!result.message.isEmpty()) return result;

  result.sideTyped = !texts.sideLat.isEmpty() && !texts.sideLon.isEmpty();
  if (result.sideTyped) {
    marks.sideLat = read(texts.sideLat, "SIDE mk LAT");
    marks.sideLon = read(texts.sideLon, "SIDE mk LON");
    result.message = FirstRefused({{IsUsableLatitude(marks.sideLat), "SIDE mk LAT"},
                                   {IsUsableLongitude(marks.sideLon), "SIDE mk LON"}});
  }
  return result;
}

InshoreVariation ChooseInshoreVariation(double leeLat, double leeLon, const QString& fieldText,
                                        bool typedByHand, const QLocale& locale) {
  InshoreVariation variation;
  if (HasMagneticVariation(leeLat, leeLon)) {
    variation.value = MagneticVariationAt(leeLat, leeLon);
    // Exactly the value that the courses use.
    variation.computedText = ShortestText(variation.value, locale);
    return variation;
  }
  // The polynomial is meaningless far from Japan. A value the program wrote
  // for a mark in Japan, or a field left empty, is no variation for this
  // place: the message points at the field.
  if (!typedByHand || IsEmptyField(fieldText)) {
    variation.message = QString::fromLatin1(kNoMagneticVariationMessage);
    return variation;
  }
  variation.value = ReadVariation(fieldText, locale);
  return variation;
}

}  // namespace drevlin
