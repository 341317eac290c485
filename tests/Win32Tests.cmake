# The loop and socket tests of the Windows build, from the same sources as
# the Linux build's, less those that reach into Qt's widgets or the Linux
# file places (settings file, XDG folders), and less the tests that start
# the real Kovalt program.
lanchat_test(platform_net_tests
  SOURCES
    platform/DatagramSocketTest.cpp
    platform/HostAddressTest.cpp
    platform/LoopContractTest.cpp
    platform/LoopHandOverTest.cpp
    platform/PostedMessagesTest.cpp
    platform/SocketNotificationTest.cpp
    platform/SocketQueueTest.cpp
    platform/SocketReleaseTest.cpp
    platform/SocketTestKit.cpp
    platform/SocketWaitTest.cpp
    platform/TimerTest.cpp
    platform/win32/RegistrySettingsTest.cpp
    platform/win32/SystemErrorTextTest.cpp
    platform/win32/SystemModalLoopTest.cpp
  LIBS platform_net platform_test_support test_loop_main)

lanchat_test(platform_tls_tests
  SOURCES
    platform/SocketTestKit.cpp
    platform/tls/FingerprintTest.cpp
    platform/tls/TlsIdentityTest.cpp
    platform/tls/TlsSessionTest.cpp
    platform/tls/TlsSocketTest.cpp
  LIBS platform_tls platform_test_support test_loop_main)
target_include_directories(platform_tls_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform)

lanchat_test(server_host_tests
  SOURCES server/host/ChatServerTest.cpp server/host/CommandLineTest.cpp server/host/DiscoveryAnswerTest.cpp
    server/host/EncryptedClientsTest.cpp server/host/LogFileTest.cpp server/host/ServerLoopTest.cpp
    server/host/ServiceHostTest.cpp server/host/ServiceOptionsTest.cpp
  LIBS server_host server_test_support test_loop_main)

# The Windows client's TLS connection against the Linux build's server,
# which scripts/build-windows starts and names; skipped without it.
lanchat_test(other_build_server_tests SOURCES platform/tls/OtherBuildServerTest.cpp
  LIBS platform_tls protocol platform_test_support test_loop_main)

# The static OpenSSL: a TLS 1.3 handshake in memory.
lanchat_test(tls_library_tests SOURCES platform/TlsHandshakeTest.cpp LIBS lanchat_options OpenSSL::SSL)
