#pragma once

#include <QString>
#include <exception>

// The text of an error for log lines and messages: the program's own errors give their text
// form, others their description. A JSON parser's description is left out: it quotes the text
// it was reading, which may hold a secret.
[[nodiscard]] QString errorText(const std::exception& error);
[[nodiscard]] QString errorText(const std::exception_ptr& failure);
// The error being handled; only valid inside a catch block.
[[nodiscard]] QString currentErrorText();
