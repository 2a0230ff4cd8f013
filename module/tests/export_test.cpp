// The export end to end, through the shared library, on race files written
// the way the scorer writes them.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>

#include "ansi/ansi.h"
#include "kivomod.h"
#include "testing/race_file.h"

using namespace kivotest;
namespace fs = std::filesystem;

namespace {

// Velocity peaks at 8 knots and falls again: 8 knots has no implied wind.
const Seven kNoSolution = {720, 360, 600, 655, 667, 679, 692};

// A parsed element whose attributes are kept as a list rather than a map, so Names() can check
// their order.
struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // in document order
  // Returns the first match. A missing attribute gives "<absent>", which keeps it apart from one
  // that is present but empty.
  std::string Attr(const std::string& key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return v;
    return "<absent>";
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& a : attributes) names.push_back(a.first);
    return names;
  }
};

// The root's element children and the children of each, flattened.
struct SavedRace {
  Element root;
  // Names of the root's element children in document order, such as {"boats", "legs"}.
  std::vector<std::string> root_children;
  // Element children of a "boats" element go here, and those of every other root child, whatever
  // its name, go into legs.
  std::vector<Element> boats;
  std::vector<Element> legs;
};

// Copies the name and each attribute's text in libxml2's order. xmlNodeGetContent allocates the
// value, so it is freed right after the copy into std::string.
Element ToElement(xmlNodePtr node) {
  Element e;
  e.name = reinterpret_cast<const char*>(node->name);
  for (xmlAttrPtr a = node->properties; a; a = a->next) {
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
    e.attributes.emplace_back(reinterpret_cast<const char*>(a->name), reinterpret_cast<const char*>(value));
    xmlFree(value);
  }
  return e;
}

SavedRace ReadSaved(const std::string& path) {
  SavedRace race;
  // XML_PARSE_NONET keeps the parser off the network, and XML_PARSE_NOBLANKS drops blank text
  // nodes.
  xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  EXPECT_NE(doc, nullptr);
  // A file that does not parse leaves the recorded failure and an empty SavedRace, so later
  // expectations fail instead of dereferencing a null document.
  if (!doc) return race;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  race.root = ToElement(root);
  // Walks exactly two levels, root children and then their children, and skips text and comment
  // nodes at both levels.
  for (xmlNodePtr child = root->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    race.root_children.push_back(reinterpret_cast<const char*>(child->name));
    for (xmlNodePtr item = child->children; item; item = item->next) {
      if (item->type != XML_ELEMENT_NODE) continue;
      (race.root_children.back() == "boats" ? race.boats : race.legs).push_back(ToElement(item));
    }
  }
  // Freed only after every name and value has been copied into std::string, so nothing in race
  // points into the document.
  xmlFreeDoc(doc);
  return race;
}

// Each test gets its own mkdtemp folder holding the race file cup_R1.xml. Some tests change the
// mode of the folder or the process limits and must restore them.
class KivoExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so this must be a writable array, not a
    // string literal.
    char pattern[] = "/tmp/kivomod_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/cup_R1.xml";
  }
  void TearDown() override {
    // Write permission comes back first, because remove_all cannot delete files inside a folder
    // left at 0555 by ReadOnlyFolderLeavesTheFile.
    chmod(folder_.c_str(), 0700);
    fs::remove_all(folder_);
  }

  // 15 NM in 3 hours (5 knots) and in 3 h 20 min (4.5 knots).
  static TestRace TwoBoats() {
    TestRace race;
    race.distance = "15";
    race.boats.push_back({"2017-06-04T13:00:00", RmsAttribute(RatingRecord::Typical(1.0, 610))});
    race.boats.push_back({"2017-06-04T13:20:00", RmsAttribute(RatingRecord::Typical(0.97, 590))});
    return race;
  }

  // Writes the race, calls Kivo, and checks that a failure left the file as
  // it was, byte for byte.
  std::string Run(const TestRace& race) { return RunOn(RaceXml(race)); }
  // Any result other than "OK" counts as a failed call. Each failed call must leave the original
  // bytes and no dot-named temporary file in the folder.
  std::string RunOn(const std::string& content) {
    WriteFile(path_, content);
    std::string result = Kivo(path_.c_str());
    if (result != "OK") {
      EXPECT_EQ(ReadFile(path_), content) << "the file changed after: " << result;
      EXPECT_EQ(TemporaryFiles(), 0) << result;
    }
    return result;
  }
  // Counts entries whose name starts with a dot. directory_iterator never lists "." or "..", so
  // those cannot be counted.
  int TemporaryFiles() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().filename().string().front() == '.') ++count;
    return count;
  }

  std::string folder_;
  std::string path_;
};

}  // namespace

TEST_F(KivoExport, ScoresTheRaceAndWritesEveryResultAttribute) {
  TestRace race = TwoBoats();
  // The third boat finishes at "0", which reads as day 2, long before the start. The test
  // therefore expects a correctedTime beginning with '-'.
  race.boats.push_back({"0", RmsAttribute(RatingRecord::Typical(1.04, 630)), "DNF"});
  ASSERT_EQ(Run(race), "OK");
  SavedRace saved = ReadSaved(path_);
  // The root keeps its five attributes in order and gains KivoModuleVersion last.
  EXPECT_EQ(saved.root.Names(),
            (std::vector<std::string>{"start", "distance", "type", "name", "limit", "KivoModuleVersion"}));
  EXPECT_EQ(saved.root.Attr("KivoModuleVersion"), "1.3.0.5");
  EXPECT_EQ(saved.root_children, (std::vector<std::string>{"boats", "legs"}));  // an empty legs is appended
  EXPECT_TRUE(saved.legs.empty());
  ASSERT_EQ(saved.boats.size(), 3u);
  // Every boat, the DNF one included, ends with the same thirteen attributes. The four written
  // placeholders keep their place, and warning, error, errorMessage and correctedTime follow
  // pnlty.
  for (const Element& boat : saved.boats)
    EXPECT_EQ(boat.Names(),
              (std::vector<std::string>{"finish", "correctedSeconds", "impliedWind", "velocity",
                                        "constructedCourseVector", "rms", "abbr", "rmks", "pnlty", "warning",
                                        "error", "errorMessage", "correctedTime"}));
  const Element& first = saved.boats[0];
  // 15 NM over the three hours from 10:00 to 13:00 gives 5 knots.
  EXPECT_EQ(first.Attr("velocity"), "5");
  EXPECT_EQ(first.Attr("constructedCourseVector"), "1020,850,740,675,630,600,575");
  EXPECT_EQ(first.Attr("error"), "");
  EXPECT_EQ(first.Attr("errorMessage"), "");
  EXPECT_EQ(first.Attr("warning"), "");
  EXPECT_EQ(first.Attr("rms"), race.boats[0].rms);
  // The reference boat (smallest GPH) keeps its elapsed time: 3 h 20 min,
  // as far as the day fractions of the two date-times carry it.
  EXPECT_NEAR(std::atof(saved.boats[1].Attr("correctedSeconds").c_str()), 12000, 1e-5);
  EXPECT_EQ(saved.boats[1].Attr("correctedTime"), "00:03:20:00");
  EXPECT_EQ(saved.boats[2].Attr("impliedWind"), "6");
  EXPECT_EQ(saved.boats[2].Attr("correctedTime").front(), '-');
  // Every printed number carries at most 15 significant digits.
  double implied = std::atof(first.Attr("impliedWind").c_str());
  EXPECT_GT(implied, 6);
  EXPECT_LT(implied, 20);
  // The value read back must survive rounding to five decimals unchanged: 7.12345 would pass,
  // 7.123456 would not.
  EXPECT_EQ(std::round(implied * 1e5) / 1e5, implied);
}

TEST_F(KivoExport, RunningTwiceKeepsTheAttributesInPlaceAndTheValues) {
  ASSERT_EQ(Run(TwoBoats()), "OK");
  std::string once = ReadFile(path_);
  // Same bytes after a second call: the result attributes already present are overwritten in place
  // rather than added again.
  ASSERT_EQ(std::string(Kivo(path_.c_str())), "OK");
  EXPECT_EQ(ReadFile(path_), once);
}

TEST_F(KivoExport, SuccessTextIsExactlyOk) {
  WriteFile(path_, RaceXml(TwoBoats()));
  const char* result = Kivo(path_.c_str());
  // STREQ on the raw pointer, so even trailing text after "OK" would fail.
  EXPECT_STREQ(result, "OK");
}

TEST_F(KivoExport, ConstructedCourseWithAndWithoutLegWinds) {
  TestRace race = TwoBoats();
  race.type = "0";
  race.distance = "99";
  // The legs add up to 1.5 + 1.5 + 2 = 5 NM. The race distance 99 plays no part, as the velocity 5
  // / 3 shows.
  race.legs = {Leg("1.5", "0", "10"), Leg("1.5", "180", "10"), Leg("2", "90", "0")};
  ASSERT_EQ(Run(race), "OK");
  SavedRace saved = ReadSaved(path_);
  // Unlike the first test, a legs block that is already there keeps its place before boats.
  EXPECT_EQ(saved.root_children, (std::vector<std::string>{"legs", "boats"}));
  EXPECT_EQ(saved.boats[0].Attr("velocity"), "1.66666666666667");  // 5 NM of legs in 3 hours
  EXPECT_NE(saved.boats[0].Attr("constructedCourseVector"), "1020,850,740,675,630,600,575");

  race.legs[0].windSpeed = "12";
  race.legs[2].windSpeed = "25";
  ASSERT_EQ(Run(race), "OK");
  saved = ReadSaved(path_);
  // The middle leg still has wind speed "0" and the last has 25, yet the expected mean weighs them
  // as 6 and 20.
  EXPECT_EQ(saved.boats[0].Attr("impliedWind"), "13.4");  // (12 * 1.5 + 6 * 1.5 + 20 * 2) / 5
  std::string vector = saved.boats[0].Attr("constructedCourseVector");
  std::string first = vector.substr(0, vector.find(','));
  std::string flat;
  for (int k = 0; k < 7; ++k) flat += (k ? "," : "") + first;
  // With a wind speed on every leg, the vector is expected to be its first entry repeated seven
  // times.
  EXPECT_EQ(vector, flat);
}

TEST_F(KivoExport, BoatsAreChildrenOfBoatsInAnyLetterCase) {
  std::string rms = RmsAttribute(RatingRecord::Typical());
  // The boat element directly under race is not a boat. Boat and BOAT inside boats are, and note
  // is not. The race has no name or limit, and the call must still succeed.
  std::string xml =
      "<race start=\"2017-06-04T10:00:00\" distance=\"21\" type=\"258\">\r\n"
      "<boat finish=\"2017-06-04T12:00:00\" rms=\"\"/>\r\n"
      "<boats><Boat finish=\"2017-06-04T13:00:00\" rms=\"" +
      rms + "\"/><note/><BOAT finish=\"2017-06-04T13:30:00\" rms=\"" + rms + "\"/></boats></race>";
  ASSERT_EQ(RunOn(xml), "OK");
  SavedRace saved = ReadSaved(path_);
  // ReadSaved takes every element child of boats, so the three here are Boat, note and BOAT.
  ASSERT_EQ(saved.boats.size(), 3u);
  // 21 NM from 10:00 to 13:00 gives 7 knots.
  EXPECT_EQ(saved.boats[0].Attr("velocity"), "7");
  EXPECT_EQ(saved.boats[1].Attr("velocity"), "<absent>");  // not a boat
  // Type 258 is course type 2: the Ocean curve.
  EXPECT_EQ(saved.boats[0].Attr("constructedCourseVector"), "800,660,590,550,525,505,480");
}

TEST_F(KivoExport, JapaneseNamesDoNotMoveTheColumns) {
  TestRace race = TwoBoats();
  RatingRecord record = RatingRecord::Typical(1.0, 610);
  // ansi::FromUtf8 turns the name into the record's encoding, where its byte width differs from
  // UTF-8. The unchanged vector shows the later fields were still read at their columns.
  record.Raw(column::Boatname, ansi::FromUtf8("かみかぜ丸 & 春一番"));
  race.boats[0].rms = RmsAttribute(record);
  ASSERT_EQ(Run(race), "OK");
  SavedRace saved = ReadSaved(path_);
  EXPECT_EQ(saved.boats[0].Attr("constructedCourseVector"), "1020,850,740,675,630,600,575");
  // The "&" in the name comes back as "-" because RmsAttribute replaced it before writing.
  EXPECT_NE(saved.boats[0].Attr("rms").find("かみかぜ丸 - 春一番"), std::string::npos);
}

TEST_F(KivoExport, BoatFailureStillSavesTheRace) {
  TestRace race = TwoBoats();
  RatingRecord bad = RatingRecord::Typical();
  bad.Curve(column::WindwardLeeward, kNoSolution);
  // 15 NM in 1 h 52 min 30 s, which is 1.875 h, is exactly 8 knots, the speed kNoSolution gives no
  // implied wind for.
  race.boats.push_back({"2017-06-04T11:52:30", RmsAttribute(bad)});  // 8 knots
  ASSERT_EQ(Run(race), "OK");
  SavedRace saved = ReadSaved(path_);
  // Only the failing boat is marked. It keeps impliedWind 0 but still gets a correctedSeconds, and
  // the call as a whole returns OK.
  EXPECT_EQ(saved.boats[2].Attr("error"), "true");
  EXPECT_EQ(saved.boats[2].Attr("errorMessage"), "Exception: Curve is not monotonic");
  EXPECT_EQ(saved.boats[2].Attr("impliedWind"), "0");
  EXPECT_NE(saved.boats[2].Attr("correctedSeconds"), "0");
  EXPECT_EQ(saved.boats[0].Attr("error"), "");
}

TEST_F(KivoExport, MissingFile) {
  std::string missing = folder_ + "/nothing here.xml";
  // A missing file, a folder and a null pointer all give the same text. Null prints as an empty
  // name.
  EXPECT_EQ(std::string(Kivo(missing.c_str())), "EFOpenError: File \"" + missing + "\" not found");
  // The failed call must not create the file.
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(std::string(Kivo(folder_.c_str())), "EFOpenError: File \"" + folder_ + "\" not found");
  EXPECT_EQ(std::string(Kivo(nullptr)), "EFOpenError: File \"\" not found");
}

TEST_F(KivoExport, FailureTextStaysValidUntilTheNextCall) {
  std::string missing = folder_ + "/a.xml";
  const char* text = Kivo(missing.c_str());
  // The text is copied while it is still valid and compared once more before the next Kivo call
  // replaces it.
  std::string copy = text;
  EXPECT_EQ(std::string(text), copy);
  WriteFile(path_, RaceXml(TwoBoats()));
  EXPECT_STREQ(Kivo(path_.c_str()), "OK");
}

TEST_F(KivoExport, NotWellFormed) {
  TestRace race = TwoBoats();
  race.name = "Spring & Summer";
  std::string result = Run(race);
  EXPECT_EQ(result.rfind("EDOMParseError: ", 0), 0u) << result;
  EXPECT_NE(result.find("\r\nLine: 1\r\n"), std::string::npos) << result;
  std::string line = result.substr(result.rfind("\r\n") + 2);
  // The message ends with the first 40 characters of the failing line.
  EXPECT_EQ(line, std::string("<race start=\"2017-06-04T10:00:00\" distance=\"21\"").substr(0, 40));

  std::string text = RaceXml(TwoBoats());
  text.insert(text.find("</boats>"), "<boat finish=\"x\"></race>\r\n");
  result = RunOn(text);
  EXPECT_NE(result.find("\r\nLine: 5\r\n<boat finish=\"x\"></race>"), std::string::npos) << result;
  // Empty content fails to parse, and so does a 0xff byte, which is never valid in UTF-8.
  EXPECT_EQ(RunOn("").rfind("EDOMParseError: ", 0), 0u);
  EXPECT_EQ(RunOn("<race>\xff</race>").rfind("EDOMParseError: ", 0), 0u);
}

TEST_F(KivoExport, DocumentTypeDeclarationsAreRefused) {
  std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE race [\n<!ENTITY a \"aaaaaaaaaa\">\n"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n"
      "<race name=\"&c;\"><boats/></race>\n";
  EXPECT_EQ(RunOn(laughs),
            "EDOMParseError: A document type declaration is not allowed in a race file\r\n"
            "Line: 2\r\n<!DOCTYPE race [");
  std::string external = "<!DOCTYPE race SYSTEM \"http://example.invalid/race.dtd\">\n<race/>";
  EXPECT_EQ(RunOn(external).rfind("EDOMParseError: A document type declaration is not allowed", 0), 0u);
  // Without a declaration, an undeclared entity still fails as a parse error.
  EXPECT_EQ(RunOn("<race name=\"&undeclared;\"/>").rfind("EDOMParseError: ", 0), 0u);
}

TEST_F(KivoExport, EveryFailureOfTheCallLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    std::function<void(TestRace&)> change;
    std::string result;
  };
  const std::string record_number = "EConvertError: '7a0.0' is not a valid floating point value";
  std::vector<Case> cases = {
      {"record number",
       [](TestRace& r) {
         // A letter inside a number field of the record.
         r.boats[1].rms = RmsAttribute(RatingRecord::Typical().Text(column::Beat, 7, "7a0.0"));
       },
       record_number},
      {"short record",
       [](TestRace& r) { r.boats[0].rms = RmsAttribute(RatingRecord::Typical().Truncate(1185)); },
       "EConvertError: '' is not a valid floating point value"},
      {"record date part",
       [](TestRace& r) {
         // A date part of the record that is not an integer.
         r.boats[0].rms = RmsAttribute(RatingRecord::Typical().Text(column::RecordDateTime, 2, "3x"));
       },
       "EConvertError: '3x' is not a valid integer value"},
      {"record date",
       [](TestRace& r) {
         // 30 February is refused as a whole date and time.
         r.boats[0].rms = RmsAttribute(RatingRecord::Typical().Text(column::RecordDateTime, 5, "30/02"));
       },
       "EConvertError: '30/02/2017 10:30:00' is not a valid date and time"},
      {"start date", [](TestRace& r) { r.start = "2017-02-30T10:00:00"; },
       "EConvertError: '2017-02-30T10:00:00' is not a valid date and time"},
      {"finish date", [](TestRace& r) { r.boats[1].finish = "2017-04-31T10:00:00"; },
       "EConvertError: '2017-04-31T10:00:00' is not a valid date and time"},
      {"distance", [](TestRace& r) { r.distance = "12,5"; },
       "EConvertError: '12,5' is not a valid floating point value"},
      {"type", [](TestRace& r) { r.type = "one"; }, "EConvertError: 'one' is not a valid integer value"},
      {"leg number",
       [](TestRace& r) {
         // Legs are read only for type "0", so the bad course needs the type changed too.
         r.type = "0";
         r.legs = {Leg("2", "x")};
       },
       "EConvertError: 'x' is not a valid floating point value"},
      {"no boat", [](TestRace& r) { r.boats.clear(); }, "EListError: List index out of bounds (0)"},
      {"finish at the start", [](TestRace& r) { r.boats[1].finish = r.start; },
       "EZeroDivide: Floating point division by zero"},
      {"finish at the start, no distance",
       [](TestRace& r) {
         // The second boat finishes at the start, so its elapsed time is zero and the expected
         // text is a division by zero.
         r.boats[1].finish = r.start;
         // With distance 0 as well, the division becomes 0 / 0, which raises EInvalidOp instead.
         r.distance = "0";
       },
       "EInvalidOp: Invalid floating point operation"},
      {"no implied wind",
       [](TestRace& r) {
         r.boats[0].rms = RmsAttribute(
             RatingRecord::Typical().Curve(column::WindwardLeeward, {450, 450, 450, 450, 450, 450, 450}));
         // A flat curve for one boat and the unsolvable one at 8 knots for the other stop the
         // whole call, unlike the per-boat error in BoatFailureStillSavesTheRace.
         r.boats[1].rms = RmsAttribute(RatingRecord::Typical().Curve(column::WindwardLeeward, kNoSolution));
         r.boats[1].finish = "2017-06-04T11:52:30";
       },
       "EZeroDivide: Floating point division by zero"},
      {"course type", [](TestRace& r) { r.type = "7"; },
       "EKivoException: Course type 7 is unknown; it must be 0 (Constructed/Calculated) to 5 (Non Spinnaker)"},
      {"course type -1", [](TestRace& r) { r.type = "-1"; },
       "EKivoException: Course type 255 is unknown; it must be 0 (Constructed/Calculated) to 5 (Non Spinnaker)"},
      {"empty record", [](TestRace& r) { r.boats[1].rms = "  "; },
       "EKivoException: Boat at list position 2: the course curve W/L holds an allowance of 0 (an infinite speed); "
       "check its rating record"},
      {"leg code",
       [](TestRace& r) {
         r.type = "0";
         // The leg's position in the message counts from 1.
         r.legs = {Leg("2"), Leg("2", "0", "0", "0", "9")};
       },
       "EKivoException: Leg 2 has the predefined course 9; it must be a course type 0 to 5"},
  };
  // Each case starts from a fresh TwoBoats race, so changes never carry over. Run checks the bytes
  // and the temporary files after each case.
  for (const Case& c : cases) {
    TestRace race = TwoBoats();
    c.change(race);
    EXPECT_EQ(Run(race), c.result) << c.what;
  }
}

TEST_F(KivoExport, ReadOnlyFileIsNotReplaced) {
  std::string content = RaceXml(TwoBoats());
  WriteFile(path_, content);
  // Only the file is read-only; the folder stays writable, and the call must still refuse rather
  // than replace the file.
  chmod(path_.c_str(), 0444);
  std::string result = Kivo(path_.c_str());
  EXPECT_EQ(result, "EFCreateError: Cannot create file \"" + path_ + "\". Permission denied");
  EXPECT_EQ(ReadFile(path_), content);
  EXPECT_EQ(TemporaryFiles(), 0);
}

TEST_F(KivoExport, ReadOnlyFolderLeavesTheFile) {
  // Permission checks do not stop root, so the folder mode would prove nothing.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  std::string content = RaceXml(TwoBoats());
  WriteFile(path_, content);
  // With the folder at 0555, nothing can be created beside the race file.
  chmod(folder_.c_str(), 0555);
  std::string result = Kivo(path_.c_str());
  EXPECT_EQ(result.rfind("EFCreateError: Cannot create file", 0), 0u) << result;
  EXPECT_EQ(ReadFile(path_), content);
}

TEST_F(KivoExport, FullDiskDuringTheSaveLeavesTheFile) {
  // A file size limit makes the write fail part way, as a full disk does.
  std::string content = RaceXml(TwoBoats());
  WriteFile(path_, content);
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
  // process.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // 1024 bytes is the limit the saved file must pass for the write to fail part way.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string result = Kivo(path_.c_str());
  // The limit and the handler are restored before any expectation runs, so a failed check cannot
  // leave them set for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(result.rfind("EWriteError: Cannot write file \"" + path_ + "\". ", 0), 0u) << result;
  EXPECT_EQ(ReadFile(path_), content);
  EXPECT_EQ(TemporaryFiles(), 0);
}

namespace {

// Set to an error number, every fchmod fails with it, as on a file system
// that keeps no modes; 0 leaves fchmod to the C library.
int fchmodFailure = 0;

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  // Permission bits plus setuid, setgid and sticky. A failed stat gives 0, which none of the
  // tested modes equals.
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

// Found before the C library's by the library's call too, so the failure
// reaches Kivo through the export.
extern "C" int fchmod(int fd, mode_t mode) {
  if (fchmodFailure != 0) {
    errno = fchmodFailure;
    return -1;
  }
  using Fchmod = int (*)(int, mode_t);
  // RTLD_NEXT finds the next fchmod after this one in lookup order. It is looked up once and kept
  // in the static.
  static const auto real = reinterpret_cast<Fchmod>(dlsym(RTLD_NEXT, "fchmod"));
  return real(fd, mode);
}

TEST_F(KivoExport, TheSavedFileKeepsItsModeOrTheFileIsLeft) {
  const std::string content = RaceXml(TwoBoats());
  // Each mode, 0604 included, must survive the save unchanged.
  for (const mode_t mode : {0644, 0640, 0604}) {
    WriteFile(path_, content);
    ASSERT_EQ(chmod(path_.c_str(), mode), 0);
    ASSERT_STREQ(Kivo(path_.c_str()), "OK");
    EXPECT_EQ(ModeOf(path_), mode) << std::oct << mode;
  }

  // A mode that cannot be set: the file stays as it was, with its mode, and
  // no temporary file is left.
  WriteFile(path_, content);
  ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
  // With every fchmod failing, the save must be given up. RunOn then checks the bytes and the
  // temporary files.
  fchmodFailure = EPERM;
  const std::string result = RunOn(content);
  // Reset before the expectations, so a failed check cannot leave later tests with a failing
  // fchmod.
  fchmodFailure = 0;
  EXPECT_EQ(result, "EFCreateError: Cannot create file \"" + path_ + "\". Operation not permitted");
  EXPECT_EQ(ModeOf(path_), 0644u);
}

TEST_F(KivoExport, SymbolicLinkKeepsPointingAtTheRaceFile) {
  WriteFile(path_, RaceXml(TwoBoats()));
  std::string link = folder_ + "/link.xml";
  ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
  ASSERT_STREQ(Kivo(link.c_str()), "OK");
  // The link must still be a symbolic link, not replaced by a regular file, and the target must
  // hold the result.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(ReadFile(path_).find("KivoModuleVersion"), std::string::npos);
}

namespace {

// Kivo(path) in a child process, so that a call that blocks or reads without
// end fails the test instead of hanging it: the returned text, or "<no
// answer>" when the child has not answered within `seconds`.
std::string KivoInChild(const std::string& path, int seconds = 10) {
  int out[2];
  if (pipe(out) != 0) return "<no pipe>";
  pid_t child = fork();
  // _exit skips atexit handlers and gtest's teardown, which the forked copy must not run a second
  // time.
  if (child == 0) {
    close(out[0]);
    std::string text = Kivo(path.c_str());
    ssize_t written = write(out[1], text.data(), text.size());
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  // The parent closes its write end, so read reports end of file once the child has closed its
  // own.
  close(out[1]);
  std::string text;
  pollfd wait{out[0], POLLIN, 0};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool answered = false;
  while (std::chrono::steady_clock::now() < deadline) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count());
    // Waits at most the time left, and at least 1 ms. A timeout or an interrupted poll only
    // rechecks the deadline.
    if (poll(&wait, 1, std::max(left, 1)) <= 0) continue;
    char buffer[4096];
    ssize_t got = read(out[0], buffer, sizeof buffer);
    // 0 means the child closed the pipe, so its whole answer is in. A read error ends the loop the
    // same way.
    if (got <= 0) {
      answered = true;
      break;
    }
    text.append(buffer, static_cast<size_t>(got));
  }
  close(out[0]);
  if (!answered) kill(child, SIGKILL);
  // The child is reaped whether it answered or was killed.
  waitpid(child, nullptr, 0);
  return answered ? text : "<no answer>";
}

}  // namespace

TEST_F(KivoExport, OnlyARegularFileIsOpened) {
  // Things at the path that are no race file: each is refused at once as
  // no file there.
  std::string fifo = folder_ + "/fifo.xml";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string loop = folder_ + "/loop.xml";
  // A link to itself never resolves.
  ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
  std::string to_fifo = folder_ + "/to_fifo.xml";
  ASSERT_EQ(symlink(fifo.c_str(), to_fifo.c_str()), 0);
  std::string socket_path = folder_ + "/socket.xml";
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);

  for (const std::string& path :
       {fifo, std::string("/dev/zero"), std::string("/dev/tty"), folder_, loop, to_fifo, socket_path}) {
    // Each runs in a child, so an open that blocks, as on a FIFO with no writer, or an endless
    // read from /dev/zero ends after 10 seconds instead of hanging the test.
    EXPECT_EQ(KivoInChild(path), "EFOpenError: File \"" + path + "\" not found") << path;
  }
  close(listener);
  // The FIFO must still be there and still be a FIFO.
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(KivoExport, AParseFailureReadsOnlyTheLineItNames) {
  // A file of 64 GiB (sparse: holes read as zero bytes) whose first line is
  // not XML: the message needs its first 40 characters, not the whole file.
  WriteFile(path_, "<race name=\"x\"\x01/>");
  // truncate extends the file as a hole, so the 64 GiB take no disk space and read as zero bytes.
  ASSERT_EQ(truncate(path_.c_str(), off_t(64) << 30), 0);
  std::string result = KivoInChild(path_);
  EXPECT_EQ(result.rfind("EDOMParseError: ", 0), 0u) << result;
  EXPECT_NE(result.find("\r\nLine: 1\r\n<race name=\"x\""), std::string::npos) << result;
  // The size is unchanged, so the failed call did not rewrite the file.
  EXPECT_EQ(fs::file_size(path_), std::uintmax_t(64) << 30);
}
