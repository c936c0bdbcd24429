#include "tools/nfc/StreamNormalizer.h"

StreamNormalizer::StreamNormalizer(const NormalizationForm& form, const FilterSizes& sizes,
                                   Sink sink)
    : form_(form), sizes_(sizes), sink_(std::move(sink)) {}

bool StreamNormalizer::push(std::string_view piece) {
    pending_.append(piece);
    if (pending_.size() < sizes_.minimumRun)
        return true;
    // Every stretch without a cut is at most segmentLimit bytes long, so the last cut lies
    // within that distance of the end, give or take a character that the end cuts off.
    const std::size_t window = sizes_.segmentLimit + 8;
    const std::size_t from = pending_.size() > window ? pending_.size() - window : 0;
    const std::size_t cut = form_.lastCut(pending_, from, pending_.size() - 1);
    if (cut == std::string_view::npos)
        return from == 0;
    const std::string_view run = std::string_view(pending_).substr(0, cut);
    form_.normalize(run, out_);
    sink_(run, out_);
    pending_.erase(0, cut);
    return true;
}

void StreamNormalizer::finish() {
    if (!pending_.empty()) {
        form_.normalize(pending_, out_);
        sink_(pending_, out_);
    }
    pending_.clear();
}
