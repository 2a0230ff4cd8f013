#pragma once
// What the inshore calculator decides from its typed fields before it
// computes: whether the marks are there and usable, and which magnetic
// variation the courses take.
#include <QLocale>
#include <QString>

#include "core/coordinate_text.h"
#include "core/inshore_course.h"

namespace drevlin {

// The six mark fields as they stand (not trimmed).
struct InshoreMarkTexts {
  QString leeLat, leeLon;
  QString weatherLat, weatherLon;
  QString sideLat, sideLon;
};

struct InshoreMarksRead {
  QString message;         // not empty: show it and compute nothing
  bool sideTyped = false;  // both side fields were typed and read
};

// Reads the lee and weather marks, then the side mark when both its fields
// hold text, into `marks`, one field after the other, so that a stop keeps
// what was read before it. A lee or weather field left empty gives
// "Fill all value" before anything is read; a value that the geodesy cannot
// use (IsUsableLatitude, IsUsableLongitude) "Invalid value in <field>" for
// the first such field, the side mark checked only after the other two. A
// field that does not read throws as ReadMarkField does.
InshoreMarksRead ReadInshoreMarks(CoordinateFormat format, const InshoreMarkTexts& texts,
                                  const QLocale& locale, InshoreMarks& marks);

struct InshoreVariation {
  QString message;       // not empty: show it and compute nothing
  float value = 0;       // else the variation of the courses, west positive
  QString computedText;  // computed at the lee mark: what the field shows
};

// Around Japan the variation at the lee mark is computed, whatever the field
// holds. Elsewhere the courses take the variation typed into the field:
// `typedByHand` tells that the officer edited it since the program last
// wrote it. A value the program wrote, or a field left empty or blank, gives
// kNoMagneticVariationMessage; a typed text that is no variation throws as
// ReadVariation does.
InshoreVariation ChooseInshoreVariation(double leeLat, double leeLon, const QString& fieldText,
                                        bool typedByHand, const QLocale& locale);

}  // namespace drevlin
