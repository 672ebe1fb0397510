#pragma once

// What the program sets up once its QApplication exists and before its first
// window: its name, and the menu entry and icon its windows belong to.
void SetUpApplication();
