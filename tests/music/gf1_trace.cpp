/*
 * Turns a recorded port log into text lines for GF1 operations in two passes. raw_ops follows the
 * register select port and attaches the chosen register to each data access; gf1_trace then folds
 * runs of these into settle, addr and poke lines and prints the rest singly. dram_writes works on
 * that text and not on the log, so it depends on the column widths of the poke line. A register
 * chosen before the log began is unknown here and counts as 0.
 */
#include "tests/music/gf1_trace.h"

#include <cstdio>

#include "hw/gf1_registers.h"

namespace music_test {
namespace {

namespace gf1 = hw::gf1;

std::string hex(uint32_t v, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, v);
  return text;
}

struct RawOp {
  std::string kind;  // sel w8 w16 r8 r16 in0 status mix dram
  uint32_t reg = 0;
  uint32_t value = 0;
};

// Service events and accesses that fit no branch are dropped, so a stray port does not show in the
// trace.
std::vector<RawOp> raw_ops(const std::vector<pc::BusEvent>& log, uint16_t base) {
  std::vector<RawOp> ops;
  uint32_t reg = 0;
  int pending_low = -1;  // an 8-bit write to the data word's low byte, waiting for the high
  for (const pc::BusEvent& e : log) {
    if (e.access == pc::BusAccess::kService) continue;
    const int offset = e.port - base;
    const bool out = e.access == pc::BusAccess::kOut;
    if (offset == gf1::kMixControlPort) {
      ops.push_back({out ? "mix" : "in0", 0, e.value});
    } else if (offset == gf1::kIrqStatusPort && !out) {
      ops.push_back({"status", 0, e.value});
    } else if (offset == gf1::kVoiceSelectPort && out) {
      ops.push_back({"sel", 0, e.value});
    } else if (offset == gf1::kRegisterSelectPort && out) {
      reg = e.value;
      // A new selection discards a lone low byte, which must not join a high byte meant for
      // another register.
      pending_low = -1;
    } else if (offset == gf1::kDataLowPort) {
      if (out && e.width == 16) ops.push_back({"w16", reg, e.value});
      if (out && e.width == 8) pending_low = static_cast<int>(e.value);
      if (!out) ops.push_back({e.width == 16 ? "r16" : "r8l", reg, e.value});
    } else if (offset == gf1::kDataHighPort) {
      // Low then high byte is one 16-bit write: 20h then 4Eh gives 4E20h. A high byte with no low
      // byte waiting is an 8-bit write.
      if (out && pending_low >= 0) {
        ops.push_back({"w16", reg, static_cast<uint32_t>(pending_low) | e.value << 8});
        pending_low = -1;
      } else if (out) {
        ops.push_back({"w8", reg, e.value});
      } else {
        ops.push_back({"r8", reg, e.value});
      }
    } else if (offset == gf1::kDramDataPort && out) {
      ops.push_back({"dram", 0, e.value});
    }
  }
  return ops;
}

}  // namespace

std::vector<std::string> gf1_trace(const std::vector<pc::BusEvent>& log, uint16_t base) {
  const std::vector<RawOp> ops = raw_ops(log, base);
  std::vector<std::string> out;
  for (size_t i = 0; i < ops.size(); ++i) {
    const RawOp& op = ops[i];
    const auto next_is = [&](size_t k, const char* kind, uint32_t reg) {
      return i + k < ops.size() && ops[i + k].kind == kind && ops[i + k].reg == reg;
    };
    if (op.kind == "in0") {
      size_t n = 0;
      while (i + n < ops.size() && ops[i + n].kind == "in0") ++n;
      // 14 reads in a row give two settle lines and "in0 x2".
      for (size_t k = 0; k + 6 <= n; k += 6) out.push_back("settle");
      if (n % 6) out.push_back("in0 x" + std::to_string(n % 6));
      i += n - 1;
    } else if (op.kind == "w16" && op.reg == gf1::kDramAddressLow &&
               next_is(1, "w8", gf1::kDramAddressHigh) && i + 2 < ops.size() &&
               ops[i + 2].kind == "dram") {
      // Only four bits of the high register count, which makes a 20-bit address and five hex
      // digits.
      const uint32_t address = op.value | (ops[i + 1].value & 0x0F) << 16;
      out.push_back("poke " + hex(address, 5) + " " + hex(ops[i + 2].value, 2));
      i += 2;
    } else if (op.kind == "w16" &&
               (op.reg == gf1::kLoopStart || op.reg == gf1::kLoopEnd ||
                op.reg == gf1::kCurrentAddress) &&
               next_is(1, "w16", op.reg + 1)) {
      // Undoes the split of gf1_write_address: 0003h and E800h give 180h | 74h = 1F4h.
      const uint32_t address = (op.value & 0x1FFF) << 7 | ops[i + 1].value >> 9;
      out.push_back("addr " + hex(op.reg, 2) + " " + hex(address, 5));
      i += 1;
    } else if (op.kind == "sel") {
      out.push_back("sel " + std::to_string(op.value));
    } else if (op.kind == "mix" || op.kind == "dram") {
      out.push_back(op.kind + " " + hex(op.value, 2));
    } else if (op.kind == "status") {
      out.push_back("status");
    } else if (op.kind == "w8") {
      out.push_back("w8 " + hex(op.reg, 2) + " " + hex(op.value, 2));
    } else if (op.kind == "w16") {
      out.push_back("w16 " + hex(op.reg, 2) + " " + hex(op.value, 4));
    } else {
      out.push_back(op.kind + " " + hex(op.reg, 2));
    }
  }
  return out;
}

// A dram line without its address pair is not counted; a second write to an address replaces the
// first.
std::map<uint32_t, uint8_t> dram_writes(const std::vector<pc::BusEvent>& log, uint16_t base) {
  std::map<uint32_t, uint8_t> bytes;
  for (const std::string& line : only(gf1_trace(log, base), "poke ")) {
    // The address is at columns 5 to 9 and the byte at 11 and 12.
    bytes[static_cast<uint32_t>(std::stoul(line.substr(5, 5), nullptr, 16))] =
        static_cast<uint8_t>(std::stoul(line.substr(11, 2), nullptr, 16));
  }
  return bytes;
}

std::vector<std::string> only(const std::vector<std::string>& trace, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : trace) {
    // Searching backwards from position 0 can match only at the start of the line.
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

}  // namespace music_test
