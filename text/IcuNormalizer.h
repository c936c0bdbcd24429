#pragma once
// The text core's one door to ICU's normalizers: the four standard instances, and
// normalization of UTF-8 text of any length into a byte sink. Errors throw
// std::runtime_error with ICU's name for them.

#include <optional>
#include <string>
#include <string_view>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

namespace UnicodeNormalization {

enum class NormalForm { NFC, NFD, NFKC, NFKD };

const icu::Normalizer2& icuNormalizer(NormalForm form);
// "NFC", "NFD", "NFKC" or "NFKD"; nothing for any other name.
std::optional<NormalForm> normalFormNamed(std::string_view name);

// Appends the normalized text. ICU takes lengths as int32_t: longer texts go through in
// pieces cut where no normalization reaches across.
void appendIcuNormalized(const icu::Normalizer2& n, std::string_view text, icu::ByteSink& out);
void appendIcuNormalized(const icu::Normalizer2& n, std::string_view text, std::string& out);

} // namespace UnicodeNormalization
