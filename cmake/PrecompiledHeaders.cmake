# Precompiled headers: most of a source's compile time goes to parsing the standard library,
# nlohmann/json, Qt and GoogleTest again for every file. Each target parses them once.
# Levels: std (plain C++ and nlohmann/json), core (and Qt Core), gui (and Qt Gui and Widgets),
# test (all of them and GoogleTest).
set(TAVRIN_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <set> <span> <string> <string_view> <system_error>
  <thread> <utility> <variant> <vector> <nlohmann/json.hpp>)
set(TAVRIN_PCH_QT
  <QObject> <QString> <QStringList> <QByteArray> <QVariant> <QUrl> <QTimer> <QPointer> <QThread>
  <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue>)
set(TAVRIN_PCH_GUI <QGuiApplication> <QApplication> <QWidget> <QWindow> <QScreen>)
set(TAVRIN_PCH_TEST <gtest/gtest.h> <gmock/gmock.h> <fstream>)

function(tavrin_precompile_headers target level)
  set(headers ${TAVRIN_PCH_STD})
  if(level STREQUAL "core")
    list(APPEND headers ${TAVRIN_PCH_QT})
  elseif(level STREQUAL "gui" OR level STREQUAL "test")
    list(APPEND headers ${TAVRIN_PCH_QT} ${TAVRIN_PCH_GUI})
  endif()
  if(level STREQUAL "test")
    list(APPEND headers ${TAVRIN_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
