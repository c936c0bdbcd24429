#pragma once
// The text core's one door to ICU's normalizers: the four standard instances, and
// normalization of UTF-8 text of any length into a byte sink. Errors throw
// std::runtime_error with ICU's name for them.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

namespace UnicodeNormalization {

enum class NormalForm { NFC, NFD, NFKC, NFKD };

// The forms by their names, the only spelling of the names: "NFC", "NFD", "NFKC", "NFKD".
struct NamedForm {
    std::string_view name;
    NormalForm form;
};
inline constexpr std::array<NamedForm, 4> kNormalForms{{{"NFC", NormalForm::NFC},
                                                        {"NFD", NormalForm::NFD},
                                                        {"NFKC", NormalForm::NFKC},
                                                        {"NFKD", NormalForm::NFKD}}};

const icu::Normalizer2& icuNormalizer(NormalForm form);
// One of the names of kNormalForms, compared exactly; nothing for any other name.
std::optional<NormalForm> normalFormNamed(std::string_view name);

// Appends the normalized text. ICU takes lengths as int32_t: longer texts go through in
// pieces cut where no normalization reaches across.
void appendIcuNormalized(const icu::Normalizer2& n, std::string_view text, icu::ByteSink& out);
void appendIcuNormalized(const icu::Normalizer2& n, std::string_view text, std::string& out);

} // namespace UnicodeNormalization
