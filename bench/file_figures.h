// The figures of the file layer on a large save index.
#ifndef KUBO_BENCH_FILE_FIGURES_H_
#define KUBO_BENCH_FILE_FIGURES_H_

namespace kubo::bench {

// Prints the figures, one per line with its goal.
void FileFigures();

}  // namespace kubo::bench

#endif  // KUBO_BENCH_FILE_FIGURES_H_
