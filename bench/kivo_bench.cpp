// Times one Kivo call on races of 10 to 10000 boats (a constructed course of
// six legs, synthetic records) against two floors on the same file: a bare
// libxml2 load and save over it, and the module's own durable load and save
// without the race (written beside, flushed, renamed, the folder flushed),
// which every Kivo call pays on a disk. Prints each and Kivo's ratio over it.
#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KivoErrors.h"
#include "KivoXml.h"
#include "kivomod.h"
#include "testing/race_file.h"

using namespace kivotest;

namespace {

std::string RaceWithBoats(int boats) {
  TestRace race;
  race.type = "0";
  race.distance = "0";
  // A windward-leeward start, a reach, a beat and a run: true wind angles
  // from 0 to 180 degrees, so every branch of the angle curves is used.
  race.legs = {Leg("1.2", "0", "0"),   Leg("1.2", "180", "0"), Leg("0.8", "60", "0"),
               Leg("0.9", "300", "0"), Leg("1.5", "135", "0"), Leg("2.1", "225", "0")};
  for (int i = 0; i < boats; ++i) {
    double scale = 0.9 + 0.2 * ((i * 37) % 101) / 100.0;  // boats from fast to slow
    RatingRecord record = RatingRecord::Typical(scale, 600);
    char sail[16];
    std::snprintf(sail, sizeof sail, "JPN-%05d", i);
    record.Text(column::SailNumber, 12, sail);
    // 7.7 NM at about 5 knots.
    int seconds = static_cast<int>(7.7 / 5 * 3600 * scale * (0.97 + 0.06 * ((i * 13) % 17) / 16.0));
    char finish[32];
    std::snprintf(finish, sizeof finish, "2017-06-04T%02d:%02d:%02d", 10 + seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    race.boats.push_back({finish, RmsAttribute(record)});
  }
  return RaceXml(race);
}

// The smallest of `runs` timings, in milliseconds; `prepare` runs untimed.
double Time(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    prepare();
    auto begin = std::chrono::steady_clock::now();
    work();
    auto end = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(end - begin).count());
  }
  return best;
}

// The module's load and save of the race file, as Kivo makes them, with
// nothing computed in between.
void DurableLoadAndSave(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw kivo::EFOpenError("cannot open " + path);
  const kivo::TXmlDocument document = [&] {
    try {
      return kivo::TXmlDocument::Load(fd, path);
    } catch (...) {
      ::close(fd);
      throw;
    }
  }();
  ::close(fd);
  document.Save(path);
}

}  // namespace

int main() {
  char pattern[] = "/tmp/kivo_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern;
  const std::string path = folder + "/bench_R1.xml";
  xmlInitParser();

  std::printf("%8s %10s %12s %10s %8s %12s %8s %14s\n", "boats", "file KB", "Kivo ms", "bare ms", "ratio",
              "durable ms", "ratio", "Kivo us/boat");
  int status = 0;
  for (int boats : {10, 100, 1000, 10000}) {
    const std::string content = RaceWithBoats(boats);
    const int runs = boats >= 10000 ? 5 : boats >= 1000 ? 15 : 41;
    auto rewrite = [&] { WriteFile(path, content); };
    std::string result;
    double kivo = Time(runs, rewrite, [&] { result = Kivo(path.c_str()); });
    if (result != "OK") {
      std::printf("Kivo failed on %d boats: %s\n", boats, result.c_str());
      status = 1;
      break;
    }
    double bare = Time(runs, rewrite, [&] {
      xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
      xmlSaveFormatFileEnc(path.c_str(), doc, "UTF-8", 1);
      xmlFreeDoc(doc);
    });
    double durable = 0;
    try {
      durable = Time(runs, rewrite, [&] { DurableLoadAndSave(path); });
    } catch (const kivo::Exception& e) {
      std::printf("The durable load and save failed on %d boats: %s\n", boats, e.Text().c_str());
      status = 1;
      break;
    }
    std::printf("%8d %10.0f %12.2f %10.2f %8.2f %12.2f %8.2f %14.2f\n", boats, content.size() / 1024.0, kivo,
                bare, kivo / bare, durable, kivo / durable, kivo * 1000 / boats);
  }
  std::filesystem::remove_all(folder);
  return status;
}
