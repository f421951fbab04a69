/*
 * Turns monitor readings into display lines, CSV rows or JSON objects, the format being fixed at
 * construction. begin is called once before the first write, so that the CSV heading comes first.
 */
#include "cli/MonitorRecords.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/CommandReport.h"

namespace olk::cli {

namespace {
// The reading's value: four bytes, most significant first.
std::uint32_t rawValue(const std::uint8_t* reading) {
    // Each byte is widened before its shift, so a first byte of 0x80 or more stays unsigned. Bytes
    // 00 00 01 2C give 300.
    return (std::uint32_t(reading[0]) << 24) | (std::uint32_t(reading[1]) << 16) |
           (std::uint32_t(reading[2]) << 8) | reading[3];
}
} // namespace

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside the field is doubled, so `a "b"` becomes `"a ""b"""`.
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

void MonitorRecords::begin(std::ostream& out) const {
    if (format_ == Csv) out << "time,endpoint,value,raw,description\n" << std::flush;
}

void MonitorRecords::write(std::ostream& out, const std::string& endpoint, const diagcore::MonitorText& text,
                           const std::uint8_t* reading) const {
    switch (format_) {
    case Lines:
        out << text.value << "  " << text.description << "\n";
        break;
    case Csv:
        out << timestampText() << "," << csvField(endpoint) << "," << csvField(text.value) << ","
            << rawValue(reading) << "," << csvField(text.description) << "\n";
        break;
    case Json: {
        nlohmann::ordered_json j;
        j["time"] = timestampText();
        j["endpoint"] = endpoint;
        j["value"] = text.value;
        j["raw"] = rawValue(reading);
        j["description"] = text.description;
        // Texts from the node are single bytes; invalid UTF-8 is replaced rather than refused.
        out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        break;
    }
    }
    // Flushed after every reading, so that a program reading through a pipe gets each record at
    // once.
    out << std::flush;
}

} // namespace olk::cli
