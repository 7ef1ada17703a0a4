// The page's accessible mirror of the game's canvas: the active screen's buttons and texts as
// hidden DOM elements with ARIA names and roles, so that a screen reader can name what is on
// screen and press it (a press taps the element in the game, as a player's tap would), and a
// live region that announces the toasts and the score. Kept in step a few times a second.
(function () {
  var kRefreshMs = 250;
  var mirror, list, texts, live, last = '';

  function hidden(element) {
    // Out of sight but not out of the accessibility tree (no display: none).
    element.style.cssText = 'position:absolute;width:1px;height:1px;overflow:hidden;' +
      'clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap;margin:-1px;padding:0;border:0';
    return element;
  }

  function build() {
    mirror = hidden(document.createElement('div'));
    mirror.id = 'tumblor-a11y';
    mirror.setAttribute('role', 'application');
    mirror.setAttribute('aria-label', 'tumblor');
    list = document.createElement('div');
    texts = document.createElement('div');
    live = document.createElement('div');
    live.setAttribute('role', 'status');
    live.setAttribute('aria-live', 'polite');
    mirror.append(list, texts, live);
    document.body.appendChild(mirror);
  }

  function render(screen) {
    list.replaceChildren.apply(list, screen.elements.map(function (element, index) {
      var button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', element.role);
      button.setAttribute('aria-label', element.name);
      button.textContent = element.name;
      button.addEventListener('click', function () {
        Module.ccall('tumblor_a11y_press', 'number', ['number'], [index]);
      });
      return button;
    }));
    texts.replaceChildren.apply(texts, screen.texts.map(function (text) {
      var paragraph = document.createElement('p');
      paragraph.textContent = text;
      return paragraph;
    }));
    if (live.textContent !== screen.live) live.textContent = screen.live;
  }

  function refresh() {
    if (!Module.calledRun) return;
    var text = Module.ccall('tumblor_a11y', 'string', [], []);
    if (!text || text === 'null' || text === last) return;
    last = text;
    if (!mirror) build();
    render(JSON.parse(text));
  }

  Module.a11yRefresh = refresh;
  setInterval(refresh, kRefreshMs);
})();
