#pragma once
// Without a sound card, opening the device makes libasound and OpenAL Soft print their own
// lines on stderr before our one warning. Their lines go to our log at debug level instead.

/// Call before the first OpenAL call of the process; later calls do nothing.
void QuietSoundLibraryMessages();
/// Call once the device is open or refused: a child process keeps the user's own settings.
void RestoreSoundLibraryEnvironment();
