// UI library anchor.
