// The engine's WebAssembly travels inside its script as a data: URL. Left to
// itself the loader would first fetch() that URL, which the page's content
// security policy refuses (with an error on the console), and only then
// decode it; this compiles the decoded bytes at once, so nothing is fetched.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(
    function (output) {
      receiveInstance(output['instance'], output['module']);
    },
    abort,
  );
  return {};
};
