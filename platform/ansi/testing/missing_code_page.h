#pragma once
// A machine whose iconv has no CP932 converter, for tests of the callers:
// while one lives, every conversion of the ANSI layer fails to open its
// converter, as it would there.
namespace ansi::testing {

class MissingCodePage {
 public:
  MissingCodePage();
  ~MissingCodePage();
  MissingCodePage(const MissingCodePage&) = delete;
  MissingCodePage& operator=(const MissingCodePage&) = delete;
};

}  // namespace ansi::testing
