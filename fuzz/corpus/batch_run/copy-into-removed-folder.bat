rd c:.
rd /s /q C:\.
rd /s /q C:\Gamecd Data
ננÚנ%%%%%%%%%%%r /s /q 
xcopy/s /q \..
xcopy Data Data\sub\deep /s /i sub
ho  
xcopy/q 
xcop/y
cd y/s•›