// orvanta-build-content: builds the demo world's program folder from the sources under content/.
#include <cstdio>

#include "builder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvanta-build-content CONTENT_DIR OUT_DIR\n");
    return 2;
  }
  orv::content::BuildReport report = orv::content::BuildContent(argv[1], argv[2]);
  for (const std::string& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!report.errors.empty()) return 1;
  std::printf("orvanta-build-content: %d written, %d unchanged, %d removed\n", report.written, report.unchanged,
              report.removed);
  return 0;
}
