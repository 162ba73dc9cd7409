// brassleaf-import run in a test's own working folder, with what it reported and what it told.
#pragma once

#include <string>
#include <vector>

#include "platform/message.h"
#include "tests/support/temp_folder.h"
#include "tools/import/import_command.h"

class ImportRun {
  protected:
    int Import(std::vector<std::string> args) {
        report.clear();
        return RunImport(args, &report);
    }
    // Every message told, one a line.
    std::string Told() const {
        std::string all;
        for (const auto& b : messages.boxes()) all += b.text + "\n";
        return all;
    }

    TempFolder folder;
    platform::RecordingSink messages;
    std::string report;
};
