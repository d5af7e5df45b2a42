# The browser build. Only what the page needs is built here: the game's layers
# for WebAssembly, no tests, tools, benchmarks or server.
