/*
 * Builds race XML text for the tests in the layout the comment above describes, and moves it to
 * and from disk as raw bytes. TestLeg, TestBoat and TestRace keep every attribute as a string, so
 * a test can write malformed values such as "12,5" or "one" straight into the file. RaceXml joins
 * the values without escaping, so a "&" in any of them gives a file that does not parse.
 * RmsAttribute replaces "&" in the rms record only. WriteFile and ReadFile use binary mode, so the
 * CR LF line ends come back unchanged and a test can compare files byte for byte.
 */
#pragma once
// Race XML files written the way the scorer writes them: UTF-8, no
// declaration, one element per line with CR LF, values unescaped, legs only
// for course type 0.
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ansi/ansi.h"
#include "testing/rating_record.h"

namespace kivotest {

// The defaults give a 1 NM leg with course, wind direction and wind speed all "0"; RaceXml writes
// a leg only when the race type is exactly "0".
struct TestLeg {
  std::string distance = "1";
  std::string course = "0";
  std::string windDirection = "0";
  std::string windSpeed = "0";
  std::string predefinedCourse;  // written only when not empty
};

// Positional shorthand, so Leg("2", "0", "0", "0", "9") differs from Leg("2") only in its
// predefined course "9".
inline TestLeg Leg(std::string distance, std::string course = "0", std::string windDirection = "0",
                   std::string windSpeed = "0", std::string predefinedCourse = "") {
  return TestLeg{std::move(distance), std::move(course), std::move(windDirection), std::move(windSpeed),
                 std::move(predefinedCourse)};
}

// The default finish is three hours after TestRace's default start. rms stays empty until a test
// fills it, usually from RmsAttribute.
struct TestBoat {
  std::string finish = "2017-06-04T13:00:00";
  std::string rms;  // UTF-8, as in the file
  std::string abbr = "OK";
  std::string rmks = "-";
  std::string pnlty = "0";
};

// type is compared as text, so only the exact string "0" adds a legs block; "00" or " 0" would
// not.
struct TestRace {
  std::string start = "2017-06-04T10:00:00";
  std::string distance = "21";
  std::string type = "1";
  std::string name = "Race 1";
  std::string limit = "2017/06/04 16:00:00";
  std::vector<TestLeg> legs;
  std::vector<TestBoat> boats;
};

// The record line (CP932) as the scorer puts it into the file: UTF-8, every
// "&" turned into "-".
inline std::string RmsAttribute(const RatingRecord& record) {
  // Replacing byte by byte cannot split a UTF-8 character, because every byte of a multi-byte
  // character is 0x80 or above and never equals "&".
  std::string text = ansi::ToUtf8(record.Line());
  for (char& c : text)
    if (c == '&') c = '-';
  return text;
}

inline std::string RaceXml(const TestRace& race) {
  const std::string eol = "\r\n";
  // The attributes always come in the order start, distance, type, name, limit, and the values go
  // in unescaped.
  std::string xml = "<race start=\"" + race.start + "\" distance=\"" + race.distance + "\" type=\"" +
                    race.type + "\" name=\"" + race.name + "\" limit=\"" + race.limit + "\">" + eol;
  if (race.type == "0") {
    xml += "<legs>" + eol;
    for (const TestLeg& leg : race.legs) {
      xml += "<leg distance=\"" + leg.distance + "\" course=\"" + leg.course + "\" windDirection=\"" +
             leg.windDirection + "\" windSpeed=\"" + leg.windSpeed + "\"";
      // An empty predefinedCourse leaves the attribute out entirely rather than writing it empty.
      if (!leg.predefinedCourse.empty()) xml += " predefinedCourse=\"" + leg.predefinedCourse + "\"";
      xml += "/>" + eol;
    }
    xml += "</legs>" + eol;
  }
  xml += "<boats>" + eol;
  // correctedSeconds, impliedWind, velocity and constructedCourseVector are written as "0", so
  // each boat already holds these result attributes before the export runs.
  for (const TestBoat& boat : race.boats)
    xml += "<boat finish=\"" + boat.finish +
           "\" correctedSeconds=\"0\" impliedWind=\"0\" velocity=\"0\" constructedCourseVector=\"0\" rms=\"" +
           boat.rms + "\" abbr=\"" + boat.abbr + "\" rmks=\"" + boat.rmks + "\" pnlty=\"" + boat.pnlty +
           "\"/>" + eol;
  xml += "</boats>" + eol + "</race>" + eol;
  return xml;
}

inline void WriteFile(const std::string& path, const std::string& content) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement; binary
  // mode keeps "\r\n" as written.
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // On a stream that failed to open, the iterator starts at its end, so a missing file reads as an
  // empty string.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace kivotest
