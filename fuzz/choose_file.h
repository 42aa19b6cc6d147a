// A file dialog that chooses, without a person, the file set in it: for the
// fuzz targets and the benchmarks that open and save tapes.
#pragma once

#include "controls/text.h"
#include "tape/clsDialog.h"

#include <filesystem>

namespace fuzzing {

class ChooseFile : public tape::DialogBackend {
  public:
    tape::DialogResult show(const tape::DialogRequest&) override {
        return {1, controls::fromUtf8(file.string()) + U'\0', U"t.tbn", 0};
    }
    std::filesystem::path file;
};

} // namespace fuzzing
