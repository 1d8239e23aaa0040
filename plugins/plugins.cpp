// The plugin libraries; the native sides live in native/, the app-side clients in client/.
