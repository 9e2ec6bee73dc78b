#pragma once

class QuoteServer;

// Registration of a mobile number (2903), verification of the texted code (2904) and the
// recommendation of the client to friends (2908). A mobile number is 11 digits beginning with
// 1; the code texted to every registered number is kVerificationCode, and a number that got it
// wrong three times is refused. The registered numbers last as long as the server.
void installRegistrationAnswers(QuoteServer& server);

inline constexpr int kVerificationCode = 135790;
