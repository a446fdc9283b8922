#pragma once
// Shared helpers for the tests grow here (pixel readers, event helpers).
