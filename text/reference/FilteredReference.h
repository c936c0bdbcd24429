#pragma once
// An independent way to protected NFC, for tests and benchmarks only: ICU's filtered
// normalizer, NFC over the complement of the protected set. Not linked into the program.

#include <string>
#include <string_view>

namespace UnicodeNormalization::reference {

std::string filteredProtectedNfc(std::string_view text);

} // namespace UnicodeNormalization::reference
