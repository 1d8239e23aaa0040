#pragma once
// Shows a failed sales action as one error toast: a WorkspaceException by its own message, anything
// else by the localized server-unreachable text.

#include <exception>

class QWidget;

void showError(const QWidget *context, std::exception_ptr failure);
