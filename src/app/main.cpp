// Entry point of the orvanta program.
#include <cstdio>

int main() {
  std::fprintf(stderr, "orvanta: the screens are not built yet\n");
  return 1;
}
