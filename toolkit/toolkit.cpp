// The toolkit library; its facilities live in the files beside this one.
