#pragma once
// Sends the CD-database submission mail on a thread of its own, so the window
// stays responsive; the dialogue and the outcome come back on the
// user-interface thread.
#include <memory>

#include "cddb/CddbMail.h"

namespace sv {

class CddbSmtpMailer : public CddbMailer {
  public:
    explicit CddbSmtpMailer(long timeoutSeconds = 60);
    ~CddbSmtpMailer() override;

    void sendAsync(const CddbMail& mail, Display display, Done done) override;

  private:
    long timeoutSeconds_;
    // Cleared when the mailer goes: an outcome arriving later is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sv
