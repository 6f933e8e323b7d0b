// orvanta-build-content: builds the demo world's program folder from the sources under content/.
#include <cstdio>
#include <string>

#include "builder.h"

// Runs either a build or a contact sheet at double size, chosen by the first argument. The sheet
// path comes before the folder on the command line but last among the names passed to
// ContactSheet. The exit code is 0 on success, 1 when problems were printed and 2 for wrong usage;
// warnings alone leave it at 0.
int main(int argc, char** argv) {
  if (argc >= 4 && argc <= 5 && std::string(argv[1]) == "--sheet") {
    std::string problem = orv::content::ContactSheet(argv[3], argc == 5 ? argv[4] : "", argv[2], 2);
    if (!problem.empty()) std::fprintf(stderr, "orvanta-build-content: %s\n", problem.c_str());
    return problem.empty() ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: orvanta-build-content CONTENT_DIR OUT_DIR\n"
                 "       orvanta-build-content --sheet SHEET.png DIR [PREFIX]   contact sheet of the GIFs in DIR\n");
    return 2;
  }
  orv::content::BuildReport report = orv::content::BuildContent(argv[1], argv[2]);
  for (const std::string& w : report.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
  for (const std::string& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!report.errors.empty()) return 1;
  std::printf("orvanta-build-content: %d written, %d unchanged, %d removed\n", report.written, report.unchanged,
              report.removed);
  return 0;
}
