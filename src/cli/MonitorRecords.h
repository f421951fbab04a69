#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "diagcore/MonitorReading.h"

namespace olk::cli {

/// How `olkctl monitor` writes its readings: the display text and description, or one CSV or
/// JSON record per reading with its time.
class MonitorRecords {
  public:
    enum Format { Lines, Csv, Json };
    explicit MonitorRecords(Format format) : format_(format) {}

    /// The heading, for CSV.
    void begin(std::ostream& out) const;
    /// One reading (the 16 bytes from the link worker) as the monitor shows it.
    void write(std::ostream& out, const std::string& endpoint, const diagcore::MonitorText& text,
               const std::uint8_t* reading) const;

  private:
    Format format_;
};

/// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& text);

} // namespace olk::cli
