#include "tools/nfc/Utf8Stream.h"

namespace {

// Length of a trailing sequence that has started but not finished (0 to 3 bytes).
std::size_t incompleteTail(std::string_view s) {
    for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto b = static_cast<unsigned char>(s[s.size() - back]);
        if (!Utf8::isContinuation(b)) {
            if (b < 0xC2 || b > 0xF4)
                return 0; // not a lead byte at all: let the check report it
            const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            return need > back ? back : 0;
        }
    }
    return 0;
}

} // namespace

std::optional<std::size_t> Utf8Stream::add(std::string_view piece) {
    if (carried_ > 0) {
        // Finish the character that the last piece cut off.
        std::string joint(carry_, carried_);
        joint.append(piece.substr(0, 3));
        if (incompleteTail(joint) == joint.size()) { // this piece ends inside it again
            std::memcpy(carry_, joint.data(), joint.size());
            carried_ = joint.size();
            return {};
        }
        const Utf8::Decoded d = Utf8::decodeAt(joint, 0);
        if (!d.valid)
            return offset_;
        piece.remove_prefix(d.length - carried_);
        offset_ += d.length;
        carried_ = 0;
    }
    const std::size_t tail = incompleteTail(piece);
    if (const auto bad = Utf8::firstInvalid(piece.substr(0, piece.size() - tail)))
        return offset_ + *bad;
    std::memcpy(carry_, piece.data() + piece.size() - tail, tail);
    carried_ = tail;
    offset_ += piece.size() - tail;
    return {};
}
