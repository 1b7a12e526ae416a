// The figures of the file layer on a large save index.
#ifndef KUBO_BENCH_FILE_FIGURES_H_
#define KUBO_BENCH_FILE_FIGURES_H_

namespace kubo::bench {

// Prints the figures of `make bench`, one per line with its goal: a save and a resume
// on an index of 100,000 entries, and a save on a 50 MB index.
void FileFigures();

// Prints the figure of `make bench-large`: a save on an index of 1,000,000 entries.
void LargeFileFigures();

}  // namespace kubo::bench

#endif  // KUBO_BENCH_FILE_FIGURES_H_
