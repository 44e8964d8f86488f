#pragma once
// The consent dialog's entry points. A stand-in until the consent dialog is built: calls are
// recorded in the trace and no dialog opens (consent is treated as not needed).
#include <string>

class GDPRDialogController {
public:
    /// Creates the dialog unless one is live.
    static void CreateInstance(bool alwaysShow);
    /// Reads the stored choice; true when the player has made one.
    static bool CheckIfPlayerHasMadeChoice();

    static bool isVisible;
    static std::string gdprChoice;
    static bool playerHasMadeChoice;
    static void ResetStatics();
};
