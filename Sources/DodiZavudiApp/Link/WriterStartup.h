#pragma once

#include "DodiZavudiKit/Link/WriterController.h"

#include <memory>
#include <optional>

namespace DodiZavudiApp {

// Reads the writer file once per run; every later caller gets the record of that one read.
class WriterStartup {
public:
    explicit WriterStartup(std::shared_ptr<DodiZavudiKit::WriterController> writer) : m_writer(std::move(writer)) {}

    const BramwickLinkCore::WriterRecord& start()
    {
        if (!m_loaded)
            m_loaded = m_writer->start();
        return *m_loaded;
    }

private:
    std::shared_ptr<DodiZavudiKit::WriterController> m_writer;
    std::optional<BramwickLinkCore::WriterRecord> m_loaded;
};

} // namespace DodiZavudiApp
