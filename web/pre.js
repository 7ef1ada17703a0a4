// The page's side of the browser edition, run before the game's module starts.
//  - the loading screen's progress bar, until the first frame shows;
//  - helpers for tests that read the game, click where a player would and replay records;
//  - the log's lines to the console at their own level, and the time of the first frame;
//  - the ranking server the page names (its `server` query parameter, else its
//    <meta name="tumblor-server">), handed to main as `--services-url ORIGIN`.
// Sound starts on the first tap or key (browsers keep it off until then): SDL's audio resumes
// its context on those itself.
(function () {
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');

  Module.setStatus = function (text) {
    var progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (progress && fill) fill.style.width = (100 * progress[1] / progress[2]).toFixed(1) + '%';
  };
  Module.onAbort = function (what) {
    if (!loading) return;
    loading.className = 'failed';
    loading.style.display = '';
    var english = 'tumblor could not start ({reason})';
    var text = Module.pageText ? Module.pageText(english, loading) : english;
    status.textContent = text.replace('{reason}', what);
  };

  var levelOf = { '[error] ': 'error', '[warning] ': 'warn' };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    var level = levelOf[text.slice(0, text.indexOf(' ') + 1)] || 'log';
    console[level](text);
    if (text.indexOf('First frame') >= 0) {
      Module.firstFrameMs = performance.now();
      if (loading) loading.style.display = 'none';
      if (Module.onFirstFrame) Module.onFirstFrame();
    }
  };

  // For tests: the game's state as the automation driver dumps it, and where on the page a
  // canvas point or a named object is (CSS pixels, as mouse and touch events take them).
  function call(name, types, args) { return JSON.parse(Module.ccall(name, 'string', types, args) || 'null'); }
  Module.dump = function () { return call('tumblor_dump', [], []); };
  Module.pagePoint = function (x, y) {
    var box = Module.canvas.getBoundingClientRect();
    var page = call('tumblor_page_point', ['number', 'number', 'number', 'number'], [x, y, box.width, box.height]);
    return [box.left + page[0], box.top + page[1]];
  };
  // Null unless a click there would reach the object.
  Module.locate = function (path) {
    var centre = call('tumblor_clickable', ['string'], [path]);
    return centre && Module.pagePoint(centre[0], centre[1]);
  };
  // The line `tumblor --verify` prints for a game record's text: "valid: ..." or "invalid: ...".
  Module.verify = function (text) { return Module.ccall('tumblor_verify', 'string', ['string'], [text]); };

  // An http or https origin and nothing more (a path, a query or a login in it is refused):
  // the game adds the API's paths itself.
  function serverOrigin() {
    var named = new URLSearchParams(location.search).get('server');
    var meta = document.querySelector('meta[name="tumblor-server"]');
    var text = named !== null ? named : meta && meta.content;
    if (!text) return null;
    var url;
    try { url = new URL(text); } catch (error) { url = null; }
    if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:') || url.username || url.password ||
        url.pathname !== '/' || url.search || url.hash || text.replace(/\/$/, '') !== url.origin) {
      console.warn('tumblor: not a ranking server\'s origin, ignored: ' + text);
      return null;
    }
    return url.origin;
  }
  var server = serverOrigin();
  if (server) Module.arguments = ['--services-url', server];
})();
