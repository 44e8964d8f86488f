#pragma once
// What the game knows about the device it runs on, and the host application's own actions.
// On desktop the model comes from the command line (--device-model) and there is no host
// activity to move to the back.
#include <string>

class Device {
public:
    /// The device model text ("" when unknown).
    static const std::string& model();
    /// Sets the model the game believes it runs on.
    static void SetModel(std::string model);
    /// Asks the host activity to move the app to the background; false where there is none.
    static bool MoveTaskToBack();
    /// Ends the run after the current frame (the quit steps run and the store is flushed).
    static void Quit();
    /// As Quit, for a run that cannot go on: on desktop the program then exits with 1.
    static void QuitAsFailed();
};
