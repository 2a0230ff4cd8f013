#include "ansi.h"

#include <iconv.h>
#include <cerrno>
#include <stdexcept>

#include "testing/missing_code_page.h"

namespace ansi {
namespace {

// The converters' name for CP932; a test names one that iconv lacks.
const char* codePage = "CP932";

// Converts with iconv, putting one "?" in place of each input unit that
// cannot be converted and skipping it; `skip` says how far to skip. The
// offset of each unit replaced goes to `replaced` when one is given.
template <typename SkipLength>
std::string Convert(const char* to, const char* from, std::string_view in, SkipLength skip,
                    std::vector<std::size_t>* replaced = nullptr) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932 converter");
  std::string out;
  out.reserve(in.size() * 2 + 4);
  char* inp = const_cast<char*>(in.data());
  size_t inleft = in.size();
  char buffer[4096];
  while (inleft > 0) {
    char* outp = buffer;
    size_t outleft = sizeof buffer;
    size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    out.append(buffer, static_cast<size_t>(outp - buffer));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a sequence cut off at the end): replace and go on.
    size_t n = skip(reinterpret_cast<const unsigned char*>(inp), inleft);
    if (replaced != nullptr) replaced->push_back(static_cast<std::size_t>(inp - in.data()));
    out.push_back('?');
    inp += n;
    inleft -= n;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

// Length of the UTF-8 sequence that starts at p (1 for a stray byte).
size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
  size_t n = 1;
  if (p[0] >= 0xF0)
    n = 4;
  else if (p[0] >= 0xE0)
    n = 3;
  else if (p[0] >= 0xC0)
    n = 2;
  if (n > left) return 1;
  for (size_t i = 1; i < n; ++i)
    if ((p[i] & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

std::string FromUtf8(std::string_view utf8) { return Convert(codePage, "UTF-8", utf8, Utf8SequenceLength); }

std::string ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", codePage, cp932, [](const unsigned char*, size_t) { return size_t{1}; });
}

std::size_t ByteLength(std::string_view utf8) { return FromUtf8(utf8).size(); }

std::vector<std::size_t> OffsetsOutsideCp932(std::string_view utf8) {
  std::vector<std::size_t> offsets;
  Convert(codePage, "UTF-8", utf8, Utf8SequenceLength, &offsets);
  return offsets;
}

namespace testing {

MissingCodePage::MissingCodePage() { codePage = "KIVO-NO-SUCH-CODE-PAGE"; }
MissingCodePage::~MissingCodePage() { codePage = "CP932"; }

}  // namespace testing

}  // namespace ansi
