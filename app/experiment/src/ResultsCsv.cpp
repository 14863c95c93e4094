#include "experiment/ResultsCsv.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "experiment/RecomputedPass.h"
#include "experiment/UsableCores.h"

namespace {

using Write = std::function<bool(std::string_view)>;

// The columns of one run in the file, its grid's and then its curves' in the
// table's order, as many rows as it has: read from the run's arrays, or, for
// a kept run, computed again a block at a time.
struct RunColumns {
  const RunResults* arrays;    // or null
  const RecomputedPass* pass;  // or null
  std::size_t rows;
  std::vector<CurveDescription> curves;  // of the run's methods
};

// The run's columns, then each kept run's.
using Columns = std::vector<RunColumns>;

std::size_t ColumnCount(const Columns& columns) {
  std::size_t count = 0;
  for (const RunColumns& run : columns) count += 1 + run.curves.size();
  return count;
}

// Each block of a kept run resumes its marches where it begins.
static_assert(kCsvRowsPerBlock % kPassStretchPoints == 0);

// A number is at most 24 characters, with its comma 25; a row ends in CR LF.
constexpr std::size_t kLongestField = 25;
constexpr std::size_t LongestRow(std::size_t columns) { return columns * kLongestField + 2; }
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

// std::to_chars in the general format is locale-independent and, with a
// precision, writes what printf's %.17g writes in the C locale.
char* AppendNumber(char* out, char* end, double value) {
  return std::to_chars(out, end, value, std::chars_format::general, 17).ptr;
}

bool WriteInPieces(std::string_view text, const Write& write) {
  for (std::size_t at = 0; at < text.size(); at += kPieceSize)
    if (!write(text.substr(at, kPieceSize))) return false;
  return true;
}

// The file's rows in blocks of kCsvRowsPerBlock, each formatted by one thread
// into a slot of text of its own and written from there in order by the
// calling thread. Every thread, the calling one while it waits for the block
// it writes next, takes the first block nobody has taken as soon as its slot
// is free, which is when the block a round of slots before it has been
// written. A worker that cannot be started leaves its blocks to the others.
class BlockWriter {
 public:
  BlockWriter(const Columns& columns, std::size_t rows, int threads)
      : columns_(columns),
        rows_(rows),
        blocks_((rows + kCsvRowsPerBlock - 1) / kCsvRowsPerBlock),
        slots_(std::min<std::size_t>(blocks_, 2 * std::size_t(threads))) {
    for (Slot& slot : slots_) {
      slot.text.resize(std::min(rows, kCsvRowsPerBlock) * LongestRow(ColumnCount(columns)));
      slot.stretches.resize(columns.size());
    }
    const std::size_t workers = std::min<std::size_t>(blocks_, std::size_t(threads)) - 1;
    for (std::size_t w = 0; w < workers; ++w) {
      try {
        workers_.emplace_back(&BlockWriter::Work, this);
      } catch (const std::system_error&) {
        break;  // no more threads to be had
      }
    }
  }

  // Stops the workers at the end of the block each is formatting.
  ~BlockWriter() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopped_ = true;
    }
    slotFreed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  bool WriteAll(const Write& write) {
    for (std::size_t block = 0; block < blocks_; ++block) {
      Slot& slot = SlotOf(block);
      std::unique_lock<std::mutex> lock(mutex_);
      while (slot.block != block)
        if (!FormatAnother(lock)) blockFormatted_.wait(lock);
      lock.unlock();
      if (!WriteInPieces(std::string_view(slot.text.data(), slot.length), write)) return false;
      lock.lock();
      ++blocksWritten_;
      lock.unlock();
      slotFreed_.notify_all();
    }
    return true;
  }

 private:
  static constexpr std::size_t kNoBlock = std::numeric_limits<std::size_t>::max();

  struct Slot {
    std::string text;
    std::size_t length = 0;
    std::size_t block = kNoBlock;        // whose text it holds, once formatted
    std::vector<PassStretch> stretches;  // the block's rows of each kept run
  };

  // A column's values for the rows of a block: row i at values[i - first].
  struct Field {
    const double* values;
    std::size_t first;
    std::size_t rows;
  };

  Slot& SlotOf(std::size_t block) { return slots_[block % slots_.size()]; }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopped_ && nextBlock_ < blocks_)
      if (!FormatAnother(lock)) slotFreed_.wait(lock);
  }

  // Takes the first block nobody has taken and formats it, once its slot is
  // free; false when there is no such block now. Called with the lock held,
  // which it lets go of while it formats.
  bool FormatAnother(std::unique_lock<std::mutex>& lock) {
    if (stopped_ || nextBlock_ >= blocks_ || nextBlock_ >= blocksWritten_ + slots_.size())
      return false;
    const std::size_t block = nextBlock_++;
    lock.unlock();
    const std::size_t length = FormatText(block);
    lock.lock();
    SlotOf(block).length = length;
    SlotOf(block).block = block;
    blockFormatted_.notify_one();
    return true;
  }

  // The fields of every column for the rows first .. last - 1, a kept run's
  // computed into the slot. A curve's column ends where its values do: a
  // method a fault ended at its failure, the exact solution of a problem
  // without one at once.
  std::vector<Field> FieldsOf(Slot& slot, std::size_t first, std::size_t last) const {
    std::vector<Field> fields;
    fields.reserve(ColumnCount(columns_));
    for (std::size_t r = 0; r < columns_.size(); ++r) {
      const RunColumns& run = columns_[r];
      const RunResults* values = run.arrays;
      std::size_t from = 0;
      if (values == nullptr) {
        PassStretch& stretch = slot.stretches[r];
        run.pass->Compute(first, std::min(last, run.rows) - std::min(first, run.rows), stretch);
        values = &stretch.points;
        from = first;
      }
      fields.push_back({values->T.data(), from, run.rows});
      for (const CurveDescription& curve : run.curves)
        fields.push_back({CurveValues(*values, curve).data(), from,
                          std::min(run.rows, from + PointsOfCurve(*values, curve))});
    }
    return fields;
  }

  // Writes the block's rows into its slot; returns their length.
  std::size_t FormatText(std::size_t block) {
    Slot& slot = SlotOf(block);
    std::string& text = slot.text;
    char* const begin = text.data();
    char* const end = begin + text.size();
    char* out = begin;
    const std::size_t first = block * kCsvRowsPerBlock;
    const std::size_t last = std::min(rows_, first + kCsvRowsPerBlock);
    const std::vector<Field> fields = FieldsOf(slot, first, last);
    for (std::size_t i = first; i < last; ++i) {
      for (std::size_t c = 0; c < fields.size(); ++c) {
        if (c > 0) *out++ = ',';
        // A kept run shorter than the file leaves its fields empty.
        if (i < fields[c].rows) out = AppendNumber(out, end, fields[c].values[i - fields[c].first]);
      }
      *out++ = '\r';
      *out++ = '\n';
    }
    return std::size_t(out - begin);
  }

  const Columns& columns_;
  const std::size_t rows_;
  const std::size_t blocks_;
  std::vector<Slot> slots_;
  std::vector<std::thread> workers_;

  std::mutex mutex_;
  std::condition_variable blockFormatted_;  // the calling thread waits for its block
  std::condition_variable slotFreed_;       // the workers wait for a slot
  std::size_t nextBlock_ = 0;               // the first block nobody has taken
  std::size_t blocksWritten_ = 0;
  bool stopped_ = false;
};

}  // namespace

namespace {

// A field in quotes, each quote in it doubled (RFC 4180).
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The header line: the run's columns, then each kept run's.
std::string HeaderLine(const RunResults& results, const std::vector<LabelledRun>& pinned) {
  std::string line = ResultsCsvHeader(results.inputs.methods);
  if (pinned.empty()) return line;
  line.resize(line.size() - 2);
  for (const LabelledRun& run : pinned) {
    line += ',' + Quoted(PinnedCurveTitle(kGridColumn, run.label));
    for (const CurveDescription& curve : CurvesOf(run.results->inputs.methods))
      line += ',' + Quoted(PinnedCurveTitle(curve.csvColumn, run.label));
  }
  return line + "\r\n";
}

// A run's grid and curves, as many rows as all of them have (a curve that
// ends early, PointsOfCurve, leaves its fields empty after its end).
RunColumns ColumnsOf(const RunResults& results) {
  std::vector<CurveDescription> curves = CurvesOf(results.inputs.methods);
  std::size_t rows = results.T.size();
  for (const CurveDescription& curve : curves)
    if (curve.method != nullptr || results.hasExact)
      rows = std::min(rows, CurveValues(results, curve).size());
  return {&results, nullptr, rows, std::move(curves)};
}

}  // namespace

std::string ResultsCsvHeader(const MethodTable& methods) {
  std::string line(kGridColumn);
  for (const CurveDescription& curve : CurvesOf(methods)) line.append(",").append(curve.csvColumn);
  return line + "\r\n";
}

bool WriteResultsCsv(const RunResults& results, const Write& write, int threads) {
  return WriteResultsCsv(results, {}, write, threads);
}

bool WriteResultsCsv(const RunResults& results, const std::vector<LabelledRun>& pinned,
                     const Write& write, int threads) {
  if (!write(HeaderLine(results, pinned))) return false;
  Columns columns{ColumnsOf(results)};
  for (const LabelledRun& run : pinned)
    columns.push_back({nullptr, &run.results->pass, run.results->pass.Points(),
                       CurvesOf(run.results->inputs.methods)});
  std::size_t rows = 0;
  for (const RunColumns& run : columns) rows = std::max(rows, run.rows);
  if (rows == 0) return true;
  BlockWriter blocks(columns, rows,
                     threads == kAllUsableCores ? UsableCores() : std::max(threads, 1));
  return blocks.WriteAll(write);
}

std::string ResultsCsv(const RunResults& results, int threads) {
  return ResultsCsv(results, {}, threads);
}

std::string ResultsCsv(const RunResults& results, const std::vector<LabelledRun>& pinned,
                       int threads) {
  std::string text;
  WriteResultsCsv(
      results, pinned,
      [&text](std::string_view piece) {
        text.append(piece);
        return true;
      },
      threads);
  return text;
}
