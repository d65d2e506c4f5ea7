// The page around the game: it starts the game only where it can run (WebGL 2) and only in one
// tab per site (the save is one, as on the desktop); it asks for full screen on the first tap,
// and installs the service worker that keeps the page's files for playing offline.
var emberPage = (function () {
  'use strict';
  var kGameLock = 'emberclash-game';  // held by the one tab whose game runs
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('emberclash') : null;
  var state = { isStarted: false, hasGivenUp: false };

  function tell(text, buttonText, onPress) {
    var notice = document.getElementById('notice');
    var button = document.getElementById('noticeButton');
    document.getElementById('noticeText').textContent = text;
    button.hidden = !buttonText;
    button.textContent = buttonText || '';
    button.onclick = onPress || null;
    notice.hidden = false;
    ['status', 'progress'].forEach(function (id) {
      var element = document.getElementById(id);
      if (element) element.hidden = true;
    });
  }

  function hasWebGl2() {
    try {
      return typeof WebGL2RenderingContext === 'function' && !!document.createElement('canvas').getContext('webgl2');
    } catch (error) {
      return false;
    }
  }

  function startGame() {
    if (state.isStarted) return;
    state.isStarted = true;
    var template = document.getElementById('gameScript').content.querySelector('script');
    var script = document.createElement('script');
    script.src = template.getAttribute('src');
    script.async = true;
    document.body.appendChild(script);
  }

  // Another tab asked to play: this game stops, its last progress is written to the browser's
  // storage, and only then is the tab's hold on the game let go.
  function giveUp(release) {
    if (state.hasGivenUp) return;
    state.hasGivenUp = true;
    tell('The game is now playing in another tab.', 'Play here', function () { location.reload(); });
    // A game still loading is let start first, so that it stops in one known place: its loop.
    (function stopWhenRunning() {
      if (!Module.calledRun) {
        setTimeout(stopWhenRunning, 50);
        return;
      }
      Module.pauseMainLoop();
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === 'running') audio.suspend();
      (function releaseWhenStored() {
        if (Module.emberIsStored()) release();
        else setTimeout(releaseWhenStored, 50);
      })();
    })();
  }

  // The game runs while this tab holds the lock; the promise returned keeps the hold.
  function playHolding() {
    return new Promise(function (release) {
      if (channel) {
        channel.onmessage = function (event) {
          if (event.data === 'play-here') giveUp(release);
        };
      }
      startGame();
    });
  }

  function offerToPlayHere() {
    tell('The game is already open in another tab. It can play in one tab at a time, so that progress is never lost.',
      'Play here', function () {
        tell('Waiting for the other tab to stop…');
        navigator.locks.request(kGameLock, function () {
          document.getElementById('notice').hidden = true;
          return playHolding();
        });
        if (channel) channel.postMessage('play-here');
      });
  }

  function start() {
    if (!hasWebGl2()) {
      tell('This game draws with WebGL 2, which this browser does not offer or has turned off. ' +
        'Try an up-to-date Chrome, Firefox, Safari or Edge, and check that hardware acceleration ' +
        '(or "use graphics acceleration") is on in the browser\'s settings.');
      return;
    }
    if (!navigator.locks) {  // an older browser: nothing to keep a second tab out with
      startGame();
      return;
    }
    navigator.locks.request(kGameLock, { ifAvailable: true }, function (lock) {
      if (!lock) {
        offerToPlayHere();
        return undefined;
      }
      return playHolding();
    });
  }

  // Full screen on the first tap, where the browser allows it and the page is not already
  // installed as an app that opens full screen; then held upright where the browser can.
  function fullScreenOnFirstTap() {
    var root = document.documentElement;
    var isApp = window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    if (isApp || !document.fullscreenEnabled || typeof root.requestFullscreen !== 'function') return;
    document.addEventListener('touchend', function () {
      if (document.fullscreenElement) return;
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
        return undefined;
      }).catch(function () {});
    }, { once: true, capture: true });
  }

  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.log('emberclash: the page cannot be kept for playing offline (' + error + ')');
    });
  }

  start();
  fullScreenOnFirstTap();
  // keepForOffline waits for the game to run: the worker fetches the page's files once more, and
  // should not compete with the first load for the network.
  return { tell: tell, state: state, keepForOffline: keepForOffline };
})();
