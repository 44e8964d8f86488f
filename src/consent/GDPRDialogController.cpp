#include "consent/GDPRDialogController.h"

#include "consent/ConsentCallRecord.h"

bool GDPRDialogController::isVisible = false;
std::string GDPRDialogController::gdprChoice;
bool GDPRDialogController::playerHasMadeChoice = false;

void GDPRDialogController::ResetStatics() {
    isVisible = false;
    gdprChoice.clear();
    playerHasMadeChoice = false;
}

void GDPRDialogController::CreateInstance(bool) {
    RecordConsentCall("GDPR.CreateInstance");
}

bool GDPRDialogController::CheckIfPlayerHasMadeChoice() {
    RecordConsentCall("GDPR.CheckIfPlayerHasMadeChoice");
    return playerHasMadeChoice;
}
